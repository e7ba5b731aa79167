/*
 * Supplies the steps that build a letter page's caption and keeps nothing between calls. partsOf
 * splits the picture's name, addLabels lays the two parts side by side in the caller's node and
 * returns their width, and stretchBar and position take such a width, so the labels have to be
 * made first. fitBetween gives the limit the caption is to be held to.
 */
#include "Classes/ZuLetterCaption.h"

#include "Classes/StringHelper.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuScreenKit.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <utf8.h>

#include <cstdint>

namespace {

using engine::Color3B;

constexpr const char* kNameKey = "%s Object Name"; // %s: the content language's name
constexpr const char* kBarImage = "textures/pixel1x1.png";
constexpr float kBarOfHeight = 0.16f;
constexpr float kBarYOfBar = -0.11f; // x the bar's scaled height
constexpr Color3B kBarColour{255, 255, 255};
constexpr std::uint8_t kBarOpacity = 122;
constexpr float kBarExtraOfWidth = 0.1f; // the bar reaches past the text by 0.1 W
constexpr float kFontSize = 64;
constexpr float kTabletOfHeight = 0.175f, kPhoneOfHeight = 0.25f; // f
constexpr float kFirstPartWidening = 1.2f;
constexpr float kRestXOfFirst = 0.85f; // x the first label's scaled width
constexpr Color3B kRestColour{0, 30, 255};
constexpr float kOutlineOfLabelHeight = 0.04f;
constexpr Color3B kOutlineColour{255, 255, 255};
constexpr std::uint8_t kOutlineOpacity = 255;
constexpr float kFitOfButtonGap = 0.88f;
constexpr float kTabletY = 0.085f, kPhoneY = 0.125f; // x H

} // namespace

ZuCaptionParts ZuLetterCaption::partsOf(const engine::Dictionary& item, int index, const AlphabetLetter& letter,
                                        bool capitalize) {
    const Locale& locale = ZuLocale::getInst()->currLocale();
    // The key is built from the language's name: a locale named "English" looks up "English Object
    // Name".
    const std::string& name = item.stringFor(StringHelper::format(kNameKey, locale.name));
    // Bad UTF-8 is only logged; the name goes on to be split all the same.
    if (!utf8::is_valid(name.begin(), name.end())) {
        engine::logWarning("ZuLetterScene", "the name of item %d of letter %s is not UTF-8; shown as it is", index,
                           letter.upper.c_str());
    }
    return ZuCaptionText::split(name, letter.lower, capitalize, locale.type == ZuLocale::SPANISH);
}

float ZuLetterCaption::heightFraction(bool tablet) { return tablet ? kTabletOfHeight : kPhoneOfHeight; }

engine::Ref<engine::Sprite> ZuLetterCaption::makeBar(float windowHeight) {
    auto bar = engine::Sprite::create(kBarImage);
    if (!bar) return nullptr;
    // Only the height is settled here. The horizontal scale waits for stretchBar, as the width of
    // the labels is not known yet.
    bar->setScaleY(ZuScreenKit::scaleForHeight(*bar, kBarOfHeight * windowHeight));
    bar->setColor(kBarColour);
    bar->setOpacity(kBarOpacity);
    // In a window 1000 high the bar is 160 high and its y is -17.6, a little under the line at y =
    // 0 on which addLabels centres the labels.
    bar->setPositionY(kBarYOfBar * kBarOfHeight * windowHeight);
    return bar;
}

float ZuLetterCaption::addLabels(engine::Node& caption, const std::string& first, const std::string& rest,
                                 Color3B letterColour, float height) {
    const std::string& font = ZuAppSettings::getInst()->mainFont;

    auto firstLabel = engine::Label::create(first, font, kFontSize);
    firstLabel->setColor(letterColour);
    firstLabel->setAnchorPoint({0, 0.5f});
    const engine::Size firstSize = firstLabel->getContentSize();
    // Only the width of the box grows, so the scale worked out from the height is unaffected and
    // the scaled width comes out 1.2 times as large.
    firstLabel->setContentSize({kFirstPartWidening * firstSize.width, firstSize.height});
    firstLabel->setScale(ZuScreenKit::scaleForHeight(*firstLabel, height));
    firstLabel->setPosition(0, 0);
    const float firstWidth = firstLabel->getScaledSize().width;

    auto restLabel = engine::Label::create(rest, font, kFontSize);
    restLabel->setColor(kRestColour);
    restLabel->setAnchorPoint({0, 0.5f});
    restLabel->setScale(ZuScreenKit::scaleForHeight(*restLabel, height));
    // firstWidth includes the widening: a first label 100 wide without it counts as 120, and the
    // rest starts at 0.85 x 120 = 102.
    restLabel->setPosition(kRestXOfFirst * firstWidth, 0);
    const float restWidth = restLabel->getScaledSize().width;

    for (engine::Label* label : {firstLabel.get(), restLabel.get()}) {
        const float scaledHeight = label->getScaledSize().height;
        // The stroke follows the scaled height: 8 points for a label 200 high.
        auto outline = ZuAppSettings::createStrokeForSprite(label, kOutlineOfLabelHeight * scaledHeight,
                                                            kOutlineColour, kOutlineOpacity);
        // Added before its label so that the label is drawn over it. Without an outline the label
        // is still added.
        if (outline) caption.addChild(outline);
        caption.addChild(label);
    }
    // The sum of both widths, not the distance to the end of the text: 120 and 200 return 320,
    // while the rest label ends at 102 + 200 = 302.
    return firstWidth + restWidth;
}

void ZuLetterCaption::stretchBar(engine::Sprite& bar, float width, float windowWidth) {
    bar.setPositionX(0.5f * width);
    const float barWidth = bar.getContentSize().width;
    // Labels 300 wide in a window 1000 wide give a bar of 400. A bar picture without width keeps
    // the scale it has, which avoids dividing by zero.
    if (barWidth > 0) bar.setScaleX((width + kBarExtraOfWidth * windowWidth) / barWidth);
}

engine::Vec2 ZuLetterCaption::position(float width, engine::Size window, bool tablet) {
    // x is the caption's left end, as the labels run rightwards from 0: a width of 400 in a window
    // of 1000 gives 300.
    return {(window.width - width) * 0.5f, window.height * (tablet ? kTabletY : kPhoneY)};
}

float ZuLetterCaption::fitBetween(const engine::Rect& previous, const engine::Rect& next) {
    // A previous button ending at 150 and a next one starting at 850 leave 0.88 x 700 = 616. The
    // result is negative if the boxes overlap.
    return (next.minX() - previous.maxX()) * kFitOfButtonGap;
}
