#pragma once
// What the scene graph needs from a drawing backend. The SDL backend draws
// through SDL2's renderer (a window, or the software renderer headless); unit
// tests can pass a renderer that only counts.
#include "engine/base/Ref.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// A picture in video memory. Textures come from the TextureCache or from a
// RenderTexture; their pixel origin is the top-left corner.
class Texture : public RefCounted {
public:
    virtual ~Texture() = default;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // The file it was loaded from, as the game named it; empty for targets.
    virtual const std::string& sourceName() const = 0;
};

// One corner of a textured triangle: a position in node space, the texture
// coordinate (0..1, top-left origin) and a straight-alpha colour that
// multiplies the texel.
struct TriangleVertex {
    Vec2 position;
    Vec2 uv;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// How a part of a skeleton lays over what is drawn below it: as a picture
// does, adding its light, multiplying (darkening) or screening (lightening).
enum class PartBlend { Normal, Additive, Multiply, Screen };

class Renderer {
public:
    virtual ~Renderer() = default;

    // Draws the texture's sub-rectangle `source` (pixels, top-left origin) as
    // the quad (0, 0)-(quadSize) of node space, mapped to the current target
    // by nodeToTarget (points). Tint multiplies the texels; opacity 0..255.
    virtual void drawTexture(const Texture& texture, const Rect& source, Size quadSize,
                             const Affine& nodeToTarget, Color3B tint, std::uint8_t opacity,
                             BlendFunc blend) = 0;

    // Draws textured triangles: each three entries of indices name the
    // corners of one, from vertices, mapped to the current target by
    // nodeToTarget (points). A call with an index out of range draws nothing.
    virtual void drawTriangles(const Texture& texture, std::span<const TriangleVertex> vertices,
                               std::span<const int> indices, const Affine& nodeToTarget,
                               BlendFunc blend) = 0;

    // Draws textured triangles of a skeleton part. A texel t takes the
    // vertex colour where it is bright and, with dark colours (one per
    // vertex, or none), the dark colour where it is dark:
    // rgb = t·colour + (1 − t)·dark, alpha = t.a·colour.a; then it is laid
    // over what is below by blend. This default draws the colour alone, and
    // multiply and screen as normal pictures.
    virtual void drawPartTriangles(const Texture& texture, std::span<const TriangleVertex> vertices,
                                   std::span<const Color3B> darkColors, std::span<const int> indices,
                                   const Affine& nodeToTarget, PartBlend blend) {
        (void)darkColors;
        drawTriangles(texture, vertices, indices, nodeToTarget, blend == PartBlend::Additive ? kBlendAdditive : kBlendAlpha);
    }

    // Redirects drawing into an off-screen texture made by createTarget, with
    // that texture's lower-left corner at the origin; targets nest.
    virtual Ref<Texture> createTarget(int pixelWidth, int pixelHeight) = 0;
    virtual void pushTarget(Texture& target) = 0;
    virtual void popTarget() = 0;

    // Limits drawing to a rectangle of the current target (points, lower-left
    // origin) until the matching popClip; clips nest by intersection.
    virtual void pushClip(const Rect& targetRect) { (void)targetRect; }
    virtual void popClip() {}

    // Points to pixels on the window target (1 on the desktop).
    virtual float contentScale() const { return 1.0f; }
};

} // namespace engine
