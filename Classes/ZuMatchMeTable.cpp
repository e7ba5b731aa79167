#include "Classes/ZuMatchMeTable.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>
#include <utility>

namespace {

constexpr float kCardWidth = 1.5f;   // of c = base x H
constexpr float kCardHeight = 1.15f; // of c
struct TableLayout {
    float base;      // c = base x H
    float widthCap;  // of W; 0: none
    std::vector<engine::Vec2> places; // (x / W, y / H), in order
};
const TableLayout kTables[] = {
    {0.35f, 0.325f, {{0.325f, 0.29f}, {0.325f, 0.71f}, {0.675f, 0.29f}, {0.675f, 0.71f}}},
    {0.25f, 0.25f, {{0.2f, 0.5f}, {0.36f, 0.2f}, {0.36f, 0.8f}, {0.64f, 0.2f}, {0.64f, 0.8f}, {0.8f, 0.5f}}},
    // Hard has a cap too: on windows narrower than about 3:2 its cards, a quarter of W apart,
    // would touch each other and the corner buttons; on wider ones it does not apply.
    {0.225f, 0.22f,
     {{0.25f, 0.2f}, {0.5f, 0.2f}, {0.75f, 0.2f}, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.25f, 0.8f}, {0.5f, 0.8f},
      {0.75f, 0.8f}}},
};
constexpr engine::Vec2 kDealStart{-200, -200}; // points, off the window
constexpr float kDealStep = 0.15f;             // seconds between two cards' flights
constexpr float kFlightEaseRate = 2.5f;
constexpr float kFaceUpExtra = 1.0f; // added to the close delay: the flight
const char* const kTouchPicture = "textures/pixel.png";

} // namespace

ZuMatchMeTable::Layout ZuMatchMeTable::layOut(int difficulty, engine::Size window) {
    const TableLayout& table = kTables[difficulty];
    const float c = table.base * window.height;
    Layout layout{{kCardWidth * c, kCardHeight * c}, {}};
    const float cap = table.widthCap * window.width;
    if (table.widthCap > 0 && layout.cardSize.width > cap) {
        const float shrink = cap / layout.cardSize.width;
        layout.cardSize = {layout.cardSize.width * shrink, layout.cardSize.height * shrink};
    }
    for (const engine::Vec2& place : table.places) {
        layout.places.push_back({place.x * window.width, place.y * window.height});
    }
    return layout;
}

void ZuMatchMeTable::shuffle(std::vector<engine::Vec2>& places) {
    for (std::size_t i = 1; i < places.size(); ++i) {
        const auto j = static_cast<std::size_t>(lrand48() % static_cast<long>(i + 1));
        std::swap(places[i], places[j]);
    }
}

void ZuMatchMeTable::dealIn(ZuCard& card, int i, engine::Vec2 place, float flightSeconds, float closeDelay) {
    card.setPosition(kDealStart);
    card.runAction(engine::Sequence::create(
        engine::DelayTime::create(kDealStep * static_cast<float>(i)),
        engine::EaseInOut::create(engine::MoveTo::create(flightSeconds, place), kFlightEaseRate)));
    card.close(closeDelay + kFaceUpExtra);
}

engine::Ref<engine::MenuItem> ZuMatchMeTable::makeTouchTarget(const ZuCard& card, engine::Size cardSize,
                                                              engine::Vec2 place,
                                                              const engine::MenuItem::Callback& onPress) {
    engine::Ref<engine::MenuItem> target;
    // The item itself covers the card, so a tap anywhere on it counts.
    if (auto image = engine::Sprite::create(kTouchPicture)) {
        const engine::Size picture = image->getContentSize();
        image->setOpacity(0);
        target = engine::MenuItemSprite::create(image, nullptr, nullptr, onPress);
        if (target && picture.width > 0 && picture.height > 0) {
            target->setScaleX(cardSize.width / picture.width);
            target->setScaleY(cardSize.height / picture.height);
        }
    }
    if (!target) {
        target = engine::MenuItem::create(onPress);
        target->setContentSize(cardSize);
    }
    target->setPosition(place);
    target->setTag(card.getTag());
    target->setEnabled(false);
    return target;
}
