/*
 * Keeps the window size and font names, and draws outlines for sprites. winSize is read at
 * construction, while UpdateWinSize refreshes only currentWinSize, so the two can differ. An
 * outline is made by stamping the tinted sprite around a circle into a texture; the sprite is
 * borrowed for this and gets its state back before the call returns. The back-button message takes
 * its texts from the localized table.
 */
#include "Classes/ZuAppSettings.h"

#include "Classes/localized.h"

#include "engine/director/Director.h"
#include "engine/render/Screen.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/services/MessageBox.h"

#include <cmath>

std::unique_ptr<ZuAppSettings>& ZuAppSettings::slot() {
    static std::unique_ptr<ZuAppSettings> instance;
    return instance;
}

ZuAppSettings* ZuAppSettings::getInst() {
    auto& instance = slot();
    if (!instance) instance.reset(new ZuAppSettings());
    return instance.get();
}

void ZuAppSettings::releaseInstance() { slot().reset(); }

ZuAppSettings::ZuAppSettings()
    : winSize(engine::Director::get().getWinSize()),
      mainFont("fonts/ChalkboardSE_Regular.ttf"),
      uiFont("Arial") {
    UpdateWinSize();
}

void ZuAppSettings::UpdateWinSize() { currentWinSize = engine::Director::get().getWinSize(); }

engine::Ref<engine::RenderTexture> ZuAppSettings::createStrokeForSprite(engine::Sprite* sprite, float strokeSize,
                                                                         engine::Color3B color,
                                                                         std::uint8_t opacity) {
    if (!sprite) return nullptr;
    const float s = strokeSize;
    const engine::Size scaled = sprite->getScaledSize();
    const float w = scaled.width;
    const float h = scaled.height;
    const engine::Vec2 anchor = sprite->getAnchorPoint();

    // An outline larger than the screen is drawn smaller and shown scaled up.
    const double area = static_cast<double>(w + 2 * s) * static_cast<double>(h + 2 * s);
    const double limit = engine::Screen::get().pictureLimit();
    // Both sides shrink by f, so the area shrinks by f squared, hence the root: at four times the
    // limit f is 0.5.
    const float f = area > limit ? static_cast<float>(std::sqrt(limit / area)) : 1.0f;
    auto texture = engine::RenderTexture::create(static_cast<int>((w + 2 * s) * f), static_cast<int>((h + 2 * s) * f));
    // Leaves before the sprite has been touched, so nothing needs restoring.
    if (!texture) return nullptr;

    const engine::Vec2 oldPosition = sprite->getPosition();
    const engine::Color3B oldColor = sprite->getColor();
    const bool oldVisible = sprite->isVisible();
    const std::uint8_t oldOpacity = sprite->getOpacity();
    const engine::BlendFunc oldBlend = sprite->getBlendFunc();
    const float oldScaleX = sprite->getScaleX(), oldScaleY = sprite->getScaleY();

    sprite->setColor(color);
    sprite->setVisible(true);
    sprite->setOpacity(opacity);
    sprite->setBlendFunc(engine::kBlendAlpha);
    if (f < 1.0f) {
        sprite->setScaleX(oldScaleX * f);
        sprite->setScaleY(oldScaleY * f);
    }

    // With w 100, h 50, s 4 and anchor (0, 0), base is (4, 4), which leaves room for the stroke on
    // the left and at the bottom. Offset is (-50, -25), the way from the sprite's centre to its
    // anchor; subtracting it at the end moves the texture's position to that centre.
    const engine::Vec2 base(w * anchor.x + s, h * anchor.y + s);
    const engine::Vec2 offset(w * anchor.x - 0.5f * w, h * anchor.y - 0.5f * h);

    texture->begin();
    // Twelve stamps, 30 degrees apart, each moved s away from base; f shrinks the positions along
    // with the sprite.
    for (int angle = 0; angle < 360; angle += 30) {
        const float radians = static_cast<float>(angle) * 0.017453292f;
        sprite->setPosition((base.x + std::sin(radians) * s) * f, (base.y + std::cos(radians) * s) * f);
        sprite->visit();
    }
    texture->end();

    sprite->setOpacity(oldOpacity);
    sprite->setPosition(oldPosition);
    sprite->setColor(oldColor);
    sprite->setBlendFunc(oldBlend);
    sprite->setVisible(oldVisible);
    if (f < 1.0f) {
        sprite->setScaleX(oldScaleX);
        sprite->setScaleY(oldScaleY);
        // Makes up for the smaller drawing: with f at 0.5 the texture is shown at scale 2.
        texture->setScale(1.0f / f);
    }

    texture->setPosition(oldPosition - offset);
    return texture;
}

void ZuAppSettings::PressBackButton(const std::function<void()>& /*action*/) {
    auto* texts = localized::shared();
    engine::showMessageBox(texts->getLocString("Warning"), texts->getLocString("Back Button"));
}
