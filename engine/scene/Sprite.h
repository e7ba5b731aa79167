#pragma once
// A node that shows a picture: a texture, or a pixel rectangle of one (a frame
// of a strip picture). The anchor defaults to the centre. The picture is drawn
// from the node's origin at the picture's size; setting the content size
// afterwards changes the box and the base of the anchor, not the picture.
// A negative x scale mirrors it.
#include "engine/scene/Node.h"
#include "engine/render/Renderer.h"

#include <string>

namespace engine {

class SpriteFrame;

class Sprite : public Node {
public:
    // A sprite without a picture (draws nothing until given one).
    static Ref<Sprite> create();
    // Null (logged) when the file cannot be loaded.
    static Ref<Sprite> create(const std::string& path);
    // For controls, which must not vanish with their picture: the picture,
    // or when it cannot be loaded the texture cache's stand-in (logged).
    // Null only when not even the stand-in can be made.
    static Ref<Sprite> createOrStandIn(const std::string& path);
    static Ref<Sprite> create(const std::string& path, const Rect& pixelRect);
    // Null without a texture.
    static Ref<Sprite> createWithTexture(Ref<Texture> texture);
    static Ref<Sprite> createWithTexture(Ref<Texture> texture, const Rect& pixelRect);
    static Ref<Sprite> createWithSpriteFrame(Ref<SpriteFrame> frame);

    Sprite();
    using Node::init;
    bool init(const std::string& path);
    bool init(const std::string& path, const Rect& pixelRect);
    bool initWithTexture(Ref<Texture> texture, const Rect& pixelRect);

    // Shows another picture file, whole; position, scale and the rest stay.
    // False (the old picture stays) when the file cannot be loaded.
    bool setTexture(const std::string& path);
    void setTexture(Ref<Texture> texture);
    Texture* getTexture() const { return texture_; }
    // The part of the texture shown, in pixels (top-left origin); the content
    // size becomes its size.
    void setTextureRect(const Rect& pixelRect);
    const Rect& getTextureRect() const { return rect_; }
    void setSpriteFrame(Ref<SpriteFrame> frame);

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    // The picture's file as the game named it; empty for pictures not from a file.
    std::string getImagePath() const;

    void draw(Renderer& renderer, const Affine& nodeToTarget) override;
    void describe(nlohmann::json& out) const override;

protected:
    // The picture's size in points, fixed when the picture is set.
    Size pictureSize() const { return picture_; }

private:
    Ref<Texture> texture_;
    Rect rect_;
    Size picture_;
    BlendFunc blend_ = kBlendAlpha;
};

} // namespace engine
