/*
 * Turns the window size and the kind of device into the scales and positions that screens share.
 * It keeps no state: the window size is read from ZuAppSettings at each call, so nodes already
 * placed do not follow a later change. A corner button goes first through makeCornerButton, which
 * scales it, and then through placeInCorner, which needs that scaled size to work out the inset.
 * Scales are reckoned from a node's unscaled content size, so repeating a call does not add to the
 * earlier scale.
 */
#include "Classes/ZuScreenKit.h"

#include "Classes/ZuAppSettings.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "platform_services/game_services.h"

#include <utility>

namespace {
constexpr const char* kBarPicture = "textures/pixel.png";
constexpr engine::Vec2 kCaptionShadowOffset{1, -1};
constexpr std::uint8_t kCaptionShadowOpacity = 160;
constexpr float kCaptionShadowBlur = 2;

engine::Size window() { return ZuAppSettings::getInst()->winSize; }
} // namespace

float ZuScreenKit::cornerButtonHeight() {
    return (game_services::is_tablet() ? kCornerButtonHeightTablet : kCornerButtonHeightPhone) * window().height;
}

float ZuScreenKit::cornerInset() { return game_services::is_tablet() ? kCornerInsetTablet : kCornerInsetPhone; }

// Returns null before tagging or scaling when no button could be made, so check the result before
// handing it to placeInCorner, which takes a reference.
engine::Ref<engine::MenuItemImage> ZuScreenKit::makeCornerButton(const char* normal, const char* pressed, int tag,
                                                                 engine::MenuItem::Callback callback) {
    auto button = engine::MenuItemImage::create(normal, pressed, std::move(callback));
    if (!button) return nullptr;
    button->setTag(tag);
    button->setScale(scaleForHeight(*button, cornerButtonHeight()));
    return button;
}

// Gives the button's centre, with y growing upwards. On a phone (m = 0.75) a 100 x 100 button in
// the upper right of a 1000 x 600 area is centred at (925, 525), which leaves 25 points between
// its edges and the area's.
engine::Vec2 ZuScreenKit::cornerPosition(Corner corner, engine::Size scaled, engine::Size area) {
    const float m = cornerInset();
    const float left = m * scaled.width, right = area.width - m * scaled.width;
    const float bottom = m * scaled.height, top = area.height - m * scaled.height;
    switch (corner) {
    case Corner::UpperLeft: return {left, top};
    case Corner::UpperRight: return {right, top};
    case Corner::LowerLeft: return {left, bottom};
    case Corner::LowerRight: return {right, bottom};
    }
    return {left, top};
}

void ZuScreenKit::placeInCorner(engine::Node& button, Corner corner) {
    button.setPosition(cornerPosition(corner, button.getScaledSize(), window()));
}

engine::Ref<engine::Scene> ZuScreenKit::sceneOf(engine::Ref<engine::Node> layer) {
    if (!layer) return nullptr;
    auto scene = engine::Scene::create();
    scene->addChild(std::move(layer));
    return scene;
}

void ZuScreenKit::addBackground(engine::Node& parent, const char* picture) {
    auto background = engine::Sprite::create(picture);
    if (!background) return;
    const engine::Size win = window();
    stretchTo(*background, win);
    background->setPosition(0.5f * win.width, 0.5f * win.height);
    parent.addChild(background);
}

float ZuScreenKit::scaleForHeight(const engine::Node& node, float height) {
    const float own = node.getContentSize().height;
    return own > 0 ? height / own : 1.0f;
}

void ZuScreenKit::stretchTo(engine::Node& node, engine::Size size) {
    const engine::Size picture = node.getContentSize();
    if (picture.width <= 0 || picture.height <= 0) return;
    node.setScaleX(size.width / picture.width);
    node.setScaleY(size.height / picture.height);
}

engine::Ref<engine::Sprite> ZuScreenKit::makeBar(engine::Color3B colour, engine::Size size, engine::Vec2 centre) {
    engine::Ref<engine::Sprite> bar = engine::Sprite::create(kBarPicture);
    if (!bar) return nullptr;
    // Unlike stretchTo, an axis without size is skipped by itself and the other is still scaled.
    const engine::Size own = bar->getContentSize();
    if (own.width > 0) bar->setScaleX(size.width / own.width);
    if (own.height > 0) bar->setScaleY(size.height / own.height);
    bar->setColor(colour);
    bar->setPosition(centre);
    return bar;
}

// The bars become children of the sprite and so take on its scale: at scale 0.5 a thickness of 4
// shows as 2. Each Rect here holds the bar's centre in its origin, not a corner, because makeBar
// places by the centre. For a 200 x 100 sprite and thickness 4, the top bar is centred at (100,
// 98) and covers y from 96 to 100.
void ZuScreenKit::addBorderInside(engine::Sprite& sprite, engine::Color3B colour, float thickness) {
    const float w = sprite.getContentSize().width, h = sprite.getContentSize().height;
    const engine::Rect bars[] = {
        {0.5f * w, h - 0.5f * thickness, w, thickness}, // top
        {0.5f * w, 0.5f * thickness, w, thickness},     // bottom
        {0.5f * thickness, 0.5f * h, thickness, h},     // left
        {w - 0.5f * thickness, 0.5f * h, thickness, h}, // right
    };
    for (const engine::Rect& b : bars) {
        if (auto bar = makeBar(colour, b.size, b.origin)) sprite.addChild(bar);
    }
}

void ZuScreenKit::applyCaptionLook(engine::Label& caption) {
    caption.setColor(kCaptionColor);
    caption.enableShadow(kCaptionShadowOffset, kCaptionShadowOpacity, kCaptionShadowBlur);
}
