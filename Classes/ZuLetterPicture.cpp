/*
 * Builds the shadow behind a letter page's picture, sizes the picture from the shadow's height,
 * and runs the slides and fades. makeShadow and place should get the same shadowHeight, as that is
 * what centres the picture on its shadow on tablets. On phones the shadow is hidden and the
 * picture stands on the bottom edge with a border instead.
 */
#include "Classes/ZuLetterPicture.h"

#include "Classes/ZuScreenKit.h"

#include "engine/actions/Actions.h"

namespace {

using engine::Color3B;

constexpr const char* kShadowImage = "textures/shadow.png";
// A phone's picture keeps a quarter of the height free: narrow enough to stand between the small
// letter at the left edge and the buttons at the right.
constexpr float kTabletPictureOfShadow = 0.89f, kPhonePictureOfShadow = 0.75f;
constexpr Color3B kPhonePictureBorderColour{125, 125, 125};
constexpr float kPhonePictureBorderOfHeight = 0.01f; // x the picture's scaled height
constexpr float kSlideSeconds = 0.3f;
constexpr float kOldPictureSeconds = 1.0f;
constexpr float kFadeSeconds = 0.5f;

} // namespace

engine::Ref<engine::Sprite> ZuLetterPicture::makeShadow(float shadowHeight, engine::Size window, bool tablet) {
    auto shadow = engine::Sprite::create(kShadowImage);
    if (!shadow) return nullptr;
    shadow->setScale(ZuScreenKit::scaleForHeight(*shadow, shadowHeight));
    shadow->setPosition(0.5f * window.width, 0.5f * shadowHeight);
    // Hidden rather than left out, so on phones too a null result means only that the picture is
    // missing.
    if (!tablet) shadow->setVisible(false);
    return shadow;
}

void ZuLetterPicture::place(engine::Sprite& picture, float shadowHeight, engine::Size window, bool tablet) {
    // A shadow height of 600 gives a picture 534 high on tablets and 450 on phones.
    const float height = (tablet ? kTabletPictureOfShadow : kPhonePictureOfShadow) * shadowHeight;
    picture.setScale(ZuScreenKit::scaleForHeight(picture, height));
    picture.setPosition(0.5f * window.width, 0.5f * shadowHeight);
    if (tablet) return;
    // Read after setScale, because both the position and the border depend on the final size: at
    // 450 high, y is 225 and the border 4.5.
    const float scaledHeight = picture.getScaledSize().height;
    picture.setPositionY(0.5f * scaledHeight);
    ZuScreenKit::addBorderInside(picture, kPhonePictureBorderColour, kPhonePictureBorderOfHeight * scaledHeight);
}

void ZuLetterPicture::slideIn(engine::Node& container, float windowHeight) {
    container.setPositionY(windowHeight);
    container.runAction(engine::MoveTo::create(kSlideSeconds, {container.getPosition().x, 0}));
}

void ZuLetterPicture::slideOut(engine::Node& container, float windowHeight) {
    // A plain pointer rather than a Ref, so the pending action does not itself keep the container
    // alive.
    engine::Node* emptied = &container;
    // The container stays, one window height up, and is emptied once the slide ends; children
    // added during those 0.3 seconds go too.
    container.runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds, {container.getPosition().x, windowHeight}),
        engine::CallFunc::create([emptied] { emptied->removeAllChildren(); })));
}

void ZuLetterPicture::removeLater(engine::Sprite& old) {
    // The wait outlasts the 0.5 seconds of fadeIn, so an old picture remains behind a new one that
    // starts fading in at the same moment.
    old.runAction(engine::Sequence::create(engine::DelayTime::create(kOldPictureSeconds), engine::RemoveSelf::create()));
}

void ZuLetterPicture::fadeIn(engine::Sprite& fresh) { fresh.runAction(engine::FadeIn::create(kFadeSeconds)); }
