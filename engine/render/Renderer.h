#pragma once
// What the scene graph needs from a drawing backend. The SDL backend draws
// through SDL2's renderer (a window, or the software renderer headless); unit
// tests can pass a renderer that only counts.
#include "engine/base/Ref.h"
#include "engine/base/Geometry.h"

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

class Renderer {
public:
    virtual ~Renderer() = default;

    // Draws the texture's sub-rectangle `source` (pixels, top-left origin) as
    // the quad (0, 0)-(quadSize) of node space, mapped to the current target
    // by nodeToTarget (points). Tint multiplies the texels; opacity 0..255.
    virtual void drawTexture(const Texture& texture, const Rect& source, Size quadSize,
                             const Affine& nodeToTarget, Color3B tint, std::uint8_t opacity,
                             BlendFunc blend) = 0;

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
