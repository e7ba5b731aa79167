// Match Me's screens as the headless program shows them: the level
// selection, the three buttons of the frame and the deal of each level, on a
// tablet and on a phone.
#include "MatchMeTable.h"
#include "tests/app/support/AppTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

using namespace matchme;

namespace {

namespace fs = std::filesystem;

// A window size together with the device kind. The tablet flag goes to the program and also picks
// the button constants the tests expect, so both sides work from the same choice.
struct Device {
    const char* name;
    float W, H;
    bool tablet;
    std::vector<std::string> args() const {
        // The sizes are cast to int because std::to_string of a float would write "1280.000000"
        // where the option takes "1280x800".
        return {"--window", std::to_string(static_cast<int>(W)) + "x" + std::to_string(static_cast<int>(H)), "--device",
                tablet ? "tablet" : "phone"};
    }
};
const Device kTablet{"tablet", 1280, 800, true};
const Device kPhone{"phone", 960, 540, false};


// Looks at direct children only, not at labels nested deeper. The pointers refer into the layer
// passed in, so the dump it came from must outlive them and stay unchanged.
std::vector<const nlohmann::json*> labelsOf(const nlohmann::json& layer) {
    std::vector<const nlohmann::json*> labels;
    for (const auto& child : layer.at("children")) {
        if (child.value("type", "") == "Label") labels.push_back(&child);
    }
    return labels;
}

// Checks the three buttons of the frame: scale, place and which show.
void expectTopButtons(const nlohmann::json& dump, const Device& d, bool inGame) {
    // A button's centre lies k button heights from both of its window edges. As y grows upwards, H
    // - k x side is near the top: home sits top right, settings bottom left and refresh bottom
    // right.
    const float k = d.tablet ? kTabletK : kPhoneK;
    const float side = (d.tablet ? kButtonHeightTablet : kButtonHeightPhone) * d.H; // square pictures
    const nlohmann::json* home = button(dump, kHomeTag);
    const nlohmann::json* settings = button(dump, kSettingsTag);
    const nlohmann::json* refresh = button(dump, kRefreshTag);
    // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
    ASSERT_TRUE(home && settings && refresh);
    for (const auto* b : {home, settings, refresh}) EXPECT_NEAR(boxOf(*b).h, side, 0.01);
    EXPECT_NEAR((*home)["pos"][0].get<float>(), d.W - k * side, 0.01);
    EXPECT_NEAR((*home)["pos"][1].get<float>(), d.H - k * side, 0.01);
    EXPECT_NEAR((*settings)["pos"][0].get<float>(), k * side, 0.01);
    EXPECT_NEAR((*settings)["pos"][1].get<float>(), k * side, 0.01);
    EXPECT_NEAR((*refresh)["pos"][0].get<float>(), d.W - k * side, 0.01);
    EXPECT_NEAR((*refresh)["pos"][1].get<float>(), k * side, 0.01);
    EXPECT_TRUE(home->value("visible", false));
    // Settings and refresh are both present on either screen and only their visible flag changes,
    // which is why the lookups above must succeed for the hidden one too.
    EXPECT_EQ(settings->value("visible", false), !inGame) << "settings only on the level selection";
    EXPECT_EQ(refresh->value("visible", false), inGame) << "refresh only in a game";
}

} // namespace

// Events and dump are both taken before the program is finished, and everything after that is
// checked on these copies.
TEST(MatchMeLayout, TheMenusButtonOpensTheLevelSelectionWithThreeNamedButtonsAndAsksForALevel) {
    const struct {
        Device device;
        const char* language;
        const char* code;
    } cases[] = {{kTablet, "en", "en"}, {kPhone, "es", "es"}, {kTablet, "pt", "pt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device.name) + " " + c.language);
        TempDir data;
        std::vector<std::string> args = c.device.args();
        args.insert(args.end(), {"--data-dir", data.path().string(), "--device-language", c.language});
        GameSession game(args);
        const nlohmann::json events = openMatchMe(game);
        const nlohmann::json dump = game.dump();
        ASSERT_EQ(game.finish().exitCode, 0);

        const auto scenes = eventsOf(events, "scene");
        ASSERT_FALSE(scenes.empty());
        EXPECT_EQ(scenes.back().value("op", ""), "replace") << "the menu's Match Me button";
        EXPECT_EQ(scenes.back().value("scene", ""), "ZuMatchMeScene");
        const nlohmann::json* layer = scene(dump);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->value("inGame", -1), 0);
        // Children draw in order, so the background has to be the first for the rest to appear on
        // top of it.
        const auto& background = layer->at("children").at(0);
        EXPECT_EQ(background.value("image", ""), "textures/match/level-selecttion_bg.jpg");
        const Box bg = boxOf(background);
        EXPECT_NEAR(bg.x, 0, 0.01);
        EXPECT_NEAR(bg.y, 0, 0.01);
        EXPECT_NEAR(bg.w, c.device.W, 0.01);
        EXPECT_NEAR(bg.h, c.device.H, 0.01);
        expectTopButtons(dump, c.device, false);

        const char* const keys[] = {"matchme_beginner", "matchme_intermediate", "matchme_advanced"};
        // The labels are expected in level order, so the index of a label is also its level.
        const auto labels = labelsOf(*layer);
        ASSERT_EQ(labels.size(), 3u);
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(level);
            // A level button's tag is its level number, 0 to 2. Cards are tagged from 0 as well,
            // so these tags mean different things on the two screens.
            const nlohmann::json* item = button(dump, level);
            ASSERT_NE(item, nullptr);
            const Box b = boxOf(*item);
            EXPECT_NEAR(b.w, kLevelButtonWidth * c.device.W, 0.01);
            EXPECT_NEAR((*item)["pos"][0].get<float>(), kLevelButtonX[level] * c.device.W, 0.01);
            EXPECT_NEAR((*item)["pos"][1].get<float>(), kLevelButtonY * c.device.H, 0.01);
            EXPECT_EQ(item->at("children").at(0).value("image", ""),
                      "textures/match/level" + std::to_string(level + 1) + "_btn.png");

            const nlohmann::json& label = *labels[static_cast<std::size_t>(level)];
            EXPECT_EQ(label.value("text", ""), localizedText(c.code, keys[level]));
            EXPECT_EQ(label.value("font", ""), "Arial");
            // The font size is a share of the window height rounded down to a whole number, hence
            // the exact comparison.
            EXPECT_EQ(label.value("fontSize", 0.0f), std::floor(kLevelLabelFontSize * c.device.H));
            EXPECT_NEAR(label["pos"][0].get<float>(), kLevelButtonX[level] * c.device.W, 0.01);
            EXPECT_NEAR(label["pos"][1].get<float>(), kLevelLabelY * c.device.H, 0.01);
            EXPECT_FALSE(boxOf(label).overlaps(b)) << "the name stays clear of its button";
        }
        const auto sounds = soundsOf(events);
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.back().path, std::string("sound/minigames/level_selection/") + c.code + "-choose_the_category.ogg");
    }
}

TEST(MatchMeLayout, EachLevelDealsItsCardsToThePlacesOfItsTable) {
    for (const Device& d : {kTablet, kPhone}) {
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(std::string(d.name) + " level " + std::to_string(level));
            TempDir data;
            std::vector<std::string> args = d.args();
            args.insert(args.end(), {"--data-dir", data.path().string(), "--device-language", "en"});
            GameSession game(args);
            openMatchMe(game);
            chooseLevel(game, level);
            // Read before the long wait, so the last sound in it is the one that answers the
            // choice of level.
            const nlohmann::json events = game.trace();
            // 0.15 x 7 + 1.0 + 0.05 = 2.1 s covers the last of eight cards. Levels with fewer
            // cards are finished earlier, so one wait serves them all.
            game.send("wait " + std::to_string(0.15 * 7 + 1.0 + 0.05)); // every flight is over
            const nlohmann::json dump = game.dump();
            ASSERT_EQ(game.finish().exitCode, 0);

            const Table& table = kTables[level];
            const auto cards = cardsOf(dump);
            ASSERT_EQ(cards.size(), table.places.size());
            std::vector<int> tags;
            for (const Card& card : cards) tags.push_back(card.tag);
            std::vector<int> expectedTags(cards.size());
            for (std::size_t i = 0; i < expectedTags.size(); ++i) expectedTags[i] = static_cast<int>(i);
            EXPECT_EQ(tags, expectedTags) << "tags 0 to n - 1 in the order of making";

            // Every place of the table holds exactly one card.
            std::vector<bool> taken(table.places.size(), false);
            // There are as many cards as places. When each card finds a place and no place is
            // taken twice, none can be left empty.
            for (const Card& card : cards) {
                bool found = false;
                for (std::size_t p = 0; p < table.places.size(); ++p) {
                    if (std::abs(card.x - table.places[p].first * d.W) < 0.01f &&
                        std::abs(card.y - table.places[p].second * d.H) < 0.01f) {
                        EXPECT_FALSE(taken[p]) << "two cards on place " << p;
                        taken[p] = true;
                        found = true;
                    }
                }
                EXPECT_TRUE(found) << "card " << card.tag << " at " << card.x << ", " << card.y;
            }
            if (level == 2) {
                for (const Card& card : cards)
                    EXPECT_FALSE(std::abs(card.x - 0.5f * d.W) < 1 && std::abs(card.y - 0.5f * d.H) < 1) << "the centre stays empty";
            }

            // Card size: c = base x H, 1.5 c by 1.15 c, shrunk to the width cap.
            float w = 1.5f * table.base * d.H;
            float h = 1.15f * table.base * d.H;
            // A cap of 0 means the level has none. The height is scaled first because it needs the
            // uncapped width; setting w before it would make the ratio 1 and leave the card too
            // tall.
            if (table.widthCap > 0 && w > table.widthCap * d.W) {
                h *= table.widthCap * d.W / w;
                w = table.widthCap * d.W;
            }
            const auto targets = targetsOf(dump);
            ASSERT_EQ(targets.size(), cards.size());
            for (const Card& card : cards) {
                // Targets are keyed by card tag and give their lower left corner, while a card's
                // position is its centre, hence the half sizes added below.
                const Target& t = targets.at(card.tag);
                EXPECT_NEAR(t.w, w, 0.01) << "the touch target covers the card";
                EXPECT_NEAR(t.h, h, 0.01);
                EXPECT_NEAR(t.x + t.w / 2, card.x, 0.01);
                EXPECT_NEAR(t.y + t.h / 2, card.y, 0.01);
            }

            const nlohmann::json* layer = scene(dump);
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(layer->value("inGame", -1), 1);
            EXPECT_EQ(layer->value("level", -1), level);
            EXPECT_EQ(layer->at("children").at(0).value("image", ""),
                      "textures/match/level" + std::to_string(level + 1) + "_bg.jpg");
            EXPECT_TRUE(labelsOf(*layer).empty()) << "the level selection is gone";
            // Looks for the button of a level other than the chosen one: 1 after Easy, 0 after the
            // other two.
            EXPECT_EQ(button(dump, level == 0 ? 1 : 0), nullptr) << "no level button is left";
            expectTopButtons(dump, d, true);
            const auto sounds = soundsOf(events);
            ASSERT_FALSE(sounds.empty());
            EXPECT_EQ(sounds.back().path, "sound/minigames/level_selection/en-alright_lets_go_then.ogg");
        }
    }
}

TEST(MatchMeLayout, EachCardWaitsOffTheWindowUntilItsTurnThenFliesToItsPlaceInASecond) {
    // Card i waits 0.15 i s at (-200, -200), then flies for 1.0 s: in whole frames.
    constexpr int kStepFrames = 9, kFlightFrames = 60;
    constexpr float kOff = -200;
    constexpr int kLevel = 2, kCards = 8;
    TempDir data;
    std::vector<std::string> args = kTablet.args();
    args.insert(args.end(), {"--data-dir", data.path().string(), "--device-language", "en"});
    GameSession game(args);
    openMatchMe(game);
    chooseLevel(game, kLevel);
    std::map<int, int> departed, arrived; // frame of each card's leaving (-200, -200), and of its landing
    // The last card leaves 9 x 7 = 63 frames after the first and needs 60 more, so with 5 to spare
    // the loop covers 128 frames.
    const int frames = kStepFrames * (kCards - 1) + kFlightFrames + 5;
    for (int frame = 0; frame < frames; ++frame) {
        // The dump comes before the step, so frame 0 is the state right after the level was
        // chosen.
        const nlohmann::json dump = game.dump();
        const auto targets = targetsOf(dump); // on their places from the start
        for (const Card& card : cardsOf(dump)) {
            const bool off = card.x == kOff && card.y == kOff;
            // Only the first frame away from the waiting point is kept; later frames must not
            // overwrite it, as the differences below are counted from it.
            if (!off && !departed.contains(card.tag)) departed[card.tag] = frame;
            if (off) {
                EXPECT_FALSE(departed.contains(card.tag)) << "card " << card.tag << " came back";
            }
            const Target& place = targets.at(card.tag);
            // Touch targets do not fly with the cards, so the centre of a card's target tells
            // where it is going to land.
            const bool landed = std::abs(card.x - (place.x + place.w / 2)) < 0.01f &&
                                std::abs(card.y - (place.y + place.h / 2)) < 0.01f;
            if (landed && !arrived.contains(card.tag)) arrived[card.tag] = frame;
        }
        game.send("frames 1");
    }
    ASSERT_EQ(game.finish().exitCode, 0);
    ASSERT_EQ(departed.size(), static_cast<std::size_t>(kCards));
    ASSERT_EQ(arrived.size(), static_cast<std::size_t>(kCards));
    EXPECT_LE(departed.at(0), 1) << "the first card leaves at once";
    for (int i = 0; i < kCards; ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        // Measured from the first card, so a start one frame later does not matter. Card 3, for
        // example, must leave 27 frames after card 0.
        EXPECT_EQ(departed.at(i) - departed.at(0), kStepFrames * i) << "off the window until its own turn";
        // The departure is noted on the first frame that shows movement, which is already frame 1
        // of the flight. Landing on frame 60 is therefore 60 - 1 = 59 frames later.
        EXPECT_EQ(arrived.at(i) - departed.at(i), kFlightFrames - 1)
            << "a second's flight: moved on its first frame, landed on its sixtieth";
    }
}

TEST(MatchMeLayout, AtFourByThreeEveryLevelKeepsItsCardsAFiftiethOfTheHeightApartAndOffTheCornerButtons) {
    // A 4:3 tablet is where Hard would crowd: its places are a quarter of W apart. On the wider
    // windows the tables are as the layout draws them, the cards apart by a hundredth of H at least.
    const struct {
        Device device;
        float gapOfHeight;
    } sizes[] = {{{"4:3 tablet", 1024, 768, true}, 0.02f},
                 {kTablet, 0.01f},
                 {kPhone, 0.01f},
                 {{"large tablet", 2560, 1600, true}, 0.01f}};
    // The distance between two boxes along the axis that separates them most. For a spanning x 0
    // to 100 and b starting at x 110 in the same row, it is 10, as the y terms are negative.
    // Touching boxes give 0 and overlapping ones a negative number, so a single comparison covers
    // both crowding and overlap.
    auto gap = [](const Box& a, const Box& b) {
        return std::max({b.x - a.right(), a.x - b.right(), b.y - a.top(), a.y - b.top()});
    };
    for (const auto& [d, gapOfHeight] : sizes) {
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(std::string(d.name) + " level " + std::to_string(level));
            TempDir data;
            std::vector<std::string> args = d.args();
            args.insert(args.end(), {"--data-dir", data.path().string()});
            GameSession game(args);
            openMatchMe(game);
            chooseLevel(game, level);
            game.send("frames 1");
            const nlohmann::json dump = game.dump();
            ASSERT_EQ(game.finish().exitCode, 0);
            std::vector<Box> cards;
            // The touch targets stand on their final places from the start, so one frame is enough
            // and the flights need not be waited for.
            for (const auto& [tag, t] : targetsOf(dump)) cards.push_back({t.x, t.y, t.w, t.h});
            ASSERT_EQ(cards.size(), kTables[level].places.size());
            const nlohmann::json* home = button(dump, kHomeTag);
            const nlohmann::json* refresh = button(dump, kRefreshTag);
            ASSERT_TRUE(home && refresh);
            // On the 4:3 tablet this is 0.02 x 768 = 15.36 pixels, on the 1280 x 800 one 0.01 x
            // 800 = 8.
            const float least = gapOfHeight * d.H;
            for (std::size_t i = 0; i < cards.size(); ++i) {
                for (std::size_t j = i + 1; j < cards.size(); ++j) {
                    EXPECT_GE(gap(cards[i], cards[j]), least) << "cards " << i << " and " << j;
                }
                // Only home and refresh are measured, because the settings button is hidden during
                // a game.
                EXPECT_GE(gap(cards[i], boxOf(*home)), least) << "card " << i << " and the home button";
                EXPECT_GE(gap(cards[i], boxOf(*refresh)), least) << "card " << i << " and the refresh button";
            }
        }
    }
}

TEST(MatchMeLayout, EasyIsCappedToAThirdOfAWideTabletButNotOnAPhone) {
    // The figures a person would check on screen, from the formula above.
    const struct {
        // Phone: 1.5 x 0.35 x 540 = 283.5 wide and 1.15 x 0.35 x 540 = 217.35 high, below the cap
        // of 0.325 x 960 = 312. Tablet: the width would be 1.5 x 0.35 x 800 = 420, above 0.325 x
        // 1280 = 416, so the height shrinks in proportion from 322 to 322 x 416 / 420 = 318.93.
        Device device;
        float w, h;
    } cases[] = {{kTablet, 416.0f, 318.93f}, {kPhone, 283.5f, 217.35f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device.name);
        TempDir data;
        std::vector<std::string> args = c.device.args();
        args.insert(args.end(), {"--data-dir", data.path().string()});
        GameSession game(args);
        openMatchMe(game);
        chooseLevel(game, 0);
        game.send("frames 1");
        const auto targets = targetsOf(game.dump());
        ASSERT_EQ(game.finish().exitCode, 0);
        ASSERT_EQ(targets.size(), 4u);
        for (const auto& [tag, t] : targets) {
            EXPECT_NEAR(t.w, c.w, 0.01) << tag;
            EXPECT_NEAR(t.h, c.h, 0.01) << tag;
        }
    }
}

TEST(MatchMeLayout, CardsStayFaceUpForTheirLevelsTimeAndTakeNoTouchUntilTheyHaveTurned) {
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        TempDir data;
        GameSession game({"--data-dir", data.path().string()});
        openMatchMe(game);
        chooseLevel(game, level);
        // The deal starts with the frame after the tap; read one frame before
        // and after the turn begins (face up time) and ends (one flip later).
        const int turnFrame = static_cast<int>(std::lround(kFaceUpSeconds[level] * 60));
        const int closedFrame = static_cast<int>(std::lround((kFaceUpSeconds[level] + kFlipSeconds) * 60));
        game.send("frames " + std::to_string(turnFrame - 1));
        const nlohmann::json faceUp = game.dump();
        game.send("frames 2");
        const nlohmann::json turning = game.dump();
        // The run now stands at turnFrame + 1, after one step of turnFrame - 1 and one of 2. This
        // brings it to closedFrame - 1, and the next two frames to closedFrame + 1, one past the
        // end of the flip.
        game.send("frames " + std::to_string(closedFrame - 1 - (turnFrame + 1)));
        const nlohmann::json almost = game.dump();
        game.send("frames 2");
        const nlohmann::json closed = game.dump();
        ASSERT_EQ(game.finish().exitCode, 0);

        for (const Card& card : cardsOf(faceUp)) EXPECT_NEAR(card.frontScaleX, 1.0f, 1e-5) << card.tag;
        // The flip narrows the front picture, so one frame into the turn its x scale must already
        // be below 1; at the end it reaches 0.
        for (const Card& card : cardsOf(turning)) EXPECT_LT(card.frontScaleX, 1.0f) << card.tag;
        // Touch has to stay off through the whole flip and not just while the cards are face up,
        // so the frame just before its end is checked as well.
        for (const auto* dump : {&faceUp, &turning, &almost}) {
            for (const auto& [tag, t] : targetsOf(*dump)) EXPECT_FALSE(t.enabled) << tag;
            for (const Card& card : cardsOf(*dump)) EXPECT_NE(card.state, "Closed") << card.tag;
        }
        const auto targets = targetsOf(closed);
        // Without this count, an empty list of targets would let the loop below pass with nothing
        // checked.
        EXPECT_EQ(targets.size(), kTables[level].places.size());
        for (const auto& [tag, t] : targets) EXPECT_TRUE(t.enabled) << tag;
        for (const Card& card : cardsOf(closed)) {
            EXPECT_EQ(card.state, "Closed") << card.tag;
            EXPECT_NEAR(card.frontScaleX, 0.0f, 1e-5) << card.tag;
        }
    }
}
