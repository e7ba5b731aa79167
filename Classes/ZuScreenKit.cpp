#include "Classes/ZuScreenKit.h"

#include "Classes/ZuAppSettings.h"

#include "engine/scene/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "platform_services/game_services.h"

#include <utility>

namespace {
constexpr engine::Vec2 kCaptionShadowOffset{1, -1};
constexpr std::uint8_t kCaptionShadowOpacity = 160;
constexpr float kCaptionShadowBlur = 2;

engine::Size window() { return ZuAppSettings::getInst()->winSize; }
} // namespace

float ZuScreenKit::cornerButtonHeight() {
    return (game_services::is_tablet() ? kCornerButtonHeightTablet : kCornerButtonHeightPhone) * window().height;
}

float ZuScreenKit::cornerInset() { return game_services::is_tablet() ? kCornerInsetTablet : kCornerInsetPhone; }

engine::Ref<engine::MenuItemImage> ZuScreenKit::makeCornerButton(const char* normal, const char* pressed, int tag,
                                                                 engine::MenuItem::Callback callback) {
    auto button = engine::MenuItemImage::create(normal, pressed, std::move(callback));
    if (!button) return nullptr;
    button->setTag(tag);
    button->setScale(scaleForHeight(*button, cornerButtonHeight()));
    return button;
}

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

void ZuScreenKit::applyCaptionLook(engine::Label& caption) {
    caption.setColor(kCaptionColor);
    caption.enableShadow(kCaptionShadowOffset, kCaptionShadowOpacity, kCaptionShadowBlur);
}
