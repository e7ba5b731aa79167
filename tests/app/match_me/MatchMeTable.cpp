/*
 * Turns the headless program's JSON into plain records and a test's wishes into its text commands.
 * Dumps are snapshots of the node tree, from which cards, touch targets and buttons are read;
 * traces are event lists, from which the sounds are taken. The way in has a fixed order:
 * openMatchMe from the main menu, then chooseLevel, then a wait until the cards lie face down,
 * which dealAndWait does in one call. A tap is aimed at a box from a dump, so that dump has to
 * show the screen as it is now.
 */
#include "MatchMeTable.h"

#include <gtest/gtest.h>

namespace matchme {

// Indexed by level, with one place per card: 4, 6 and 8. The last table is a three by three grid
// with its centre left empty.
const Table kTables[3] = {
    {0.35f, 0.325f, {{0.325f, 0.29f}, {0.325f, 0.71f}, {0.675f, 0.29f}, {0.675f, 0.71f}}},
    {0.25f, 0.25f, {{0.2f, 0.5f}, {0.36f, 0.2f}, {0.36f, 0.8f}, {0.64f, 0.2f}, {0.64f, 0.8f}, {0.8f, 0.5f}}},
    {0.225f,
     0.22f,
     {{0.25f, 0.2f}, {0.5f, 0.2f}, {0.75f, 0.2f}, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.25f, 0.8f}, {0.5f, 0.8f},
      {0.75f, 0.8f}}},
};

namespace {

constexpr int kMatchMeButton = 4; // the main menu's item tag
const char* const kTouchPicture = "textures/pixel.png";

// Recognised by its first child's picture, since the node type alone would also let in other
// sprite items. A node without children is no target.
bool isTouchTarget(const nlohmann::json& node) {
    if (node.value("type", "") != "MenuItemSprite") return false;
    const auto& children = node.value("children", nlohmann::json::array());
    return !children.empty() && children[0].value("image", "") == kTouchPicture;
}

} // namespace

const nlohmann::json* scene(const nlohmann::json& dump) {
    return findNode(dump, [](const nlohmann::json& n) { return n.value("type", "") == "ZuMatchMeScene"; });
}

// The cards come in the order in which the dump is walked and are not sorted by tag. Text fields
// fall back to empty, but the position and the children are expected on each card node.
std::vector<Card> cardsOf(const nlohmann::json& dump) {
    std::vector<Card> cards;
    forEachNode(dump, [&](const nlohmann::json& node) {
        if (node.value("type", "") != "ZuCard") return;
        Card card;
        card.tag = node.value("tag", -1);
        card.state = node.value("state", "");
        card.content = node.value("content", "");
        card.sound = node.value("sound", "");
        card.pair = node.value("pair", -1);
        card.x = node["world"][0];
        card.y = node["world"][1];
        const auto& faces = node.at("children");
        // The second child is the front face. Without exactly two faces the scale and label keep
        // their defaults, so the card reads as face down.
        if (faces.size() == 2) {
            card.frontScaleX = faces[1]["scale"][0];
            for (const auto& part : faces[1].at("children")) {
                if (part.value("type", "") != "Label") continue;
                card.fontLabel = part.value("text", "");
                card.fontSize = part.value("fontSize", 0.0f);
            }
        }
        cards.push_back(card);
    });
    return cards;
}

std::map<int, Target> targetsOf(const nlohmann::json& dump) {
    std::map<int, Target> targets;
    forEachNode(dump, [&](const nlohmann::json& node) {
        if (!isTouchTarget(node)) return;
        const auto& box = node.at("box");
        Target t{node.value("tag", -1), node.value("enabled", false), box[0], box[1], box[2], box[3]};
        // Keyed by tag, so if two targets shared one, the later would replace the earlier.
        targets[t.tag] = t;
    });
    return targets;
}

// The result points into the vector passed in and is good only while that lives; it is null for an
// unknown tag.
const Card* cardByTag(const std::vector<Card>& cards, int tag) {
    for (const Card& c : cards) {
        if (c.tag == tag) return &c;
    }
    return nullptr;
}

const nlohmann::json* button(const nlohmann::json& dump, int tag) {
    return findNode(dump, [tag](const nlohmann::json& n) {
        // The type is checked as well because card targets carry small tags too: tag 0 is both a
        // level button and a card.
        return n.value("type", "") == "MenuItemImage" && n.value("tag", -1) == tag;
    });
}

nlohmann::json openMatchMe(GameSession& game) {
    game.send("wait 0.6");
    const nlohmann::json menu = game.dump();
    const nlohmann::json* matchMe = findItem(menu, kMatchMeButton);
    // A fatal ASSERT needs a function returning void, so this records the failure and goes on
    // without the tap.
    EXPECT_NE(matchMe, nullptr) << "no Match Me button in the menu";
    if (matchMe) game.send("tap " + centreOf(*matchMe) + "\nframes 1");
    // Taken before the wait below, so events during that wait are left for the next trace.
    nlohmann::json events = game.trace();
    waitForNewScreen(game);
    return events;
}

void chooseLevel(GameSession& game, int level) {
    const nlohmann::json dump = game.dump();
    const nlohmann::json* item = button(dump, level);
    // A failed ASSERT leaves this helper but not the calling test, which goes on.
    ASSERT_NE(item, nullptr) << "no button for level " << level;
    game.send("tap " + centreOf(*item));
}

std::vector<Card> dealAndWait(GameSession& game, int level) {
    openMatchMe(game);
    chooseLevel(game, level);
    // For level 0 this is 3.0 + 0.3 + 0.1 = 3.4 seconds, the last tenth being a margin. The level
    // must be 0 to 2, the range of the array.
    game.send("wait " + std::to_string(kFaceUpSeconds[level] + kFlipSeconds + 0.1f));
    return cardsOf(game.dump());
}

std::string pointIn(const nlohmann::json& node, float fx, float fy) {
    const auto& box = node.at("box");
    // A box is x, y, width, height. With x 100, width 200 and fx 0.25 the point lies at 150.
    const double x = box[0].get<double>() + fx * box[2].get<double>();
    const double y = box[1].get<double>() + fy * box[3].get<double>();
    return std::to_string(x) + " " + std::to_string(y);
}

void tapCard(GameSession& game, const nlohmann::json& dump, int tag, float fx, float fy) {
    const nlohmann::json* target =
        findNode(dump, [tag](const nlohmann::json& n) { return isTouchTarget(n) && n.value("tag", -1) == tag; });
    ASSERT_NE(target, nullptr) << "no touch target for card " << tag;
    game.send("tap " + pointIn(*target, fx, fy));
}

std::vector<Sound> soundsOf(const nlohmann::json& trace) {
    std::vector<Sound> sounds;
    for (const auto& e : eventsOf(trace, "sound")) {
        const std::string op = e.value("op", "");
        if (op == "play") sounds.push_back({e.value("t", 0.0), e.value("path", "")});
        // A stop has no path of its own, so its name takes that place and keeps its position among
        // the plays. Other operations are skipped.
        if (op == "stopAll") sounds.push_back({e.value("t", 0.0), "stopAll"});
    }
    return sounds;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

} // namespace matchme
