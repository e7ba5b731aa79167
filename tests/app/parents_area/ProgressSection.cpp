/*
 * Reads the progress section out of a game session's JSON dumps and drives the session to where
 * that section can be read. The readers first find the section's node, then pick tiles, labels or
 * the button from beneath it, giving an empty or marker result when it is absent. The drivers send
 * scripted touches and take a new dump afterwards, since an earlier one does not follow the
 * screen.
 */
#include "ProgressSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace progress {

// 29 letters give 10 columns and 26 give 9; both fill three rows.
Layout::Layout(double width, double height, const std::string& language)
    : W(width), H(height), code(language), letters(language == "es" ? 29 : 26) {}

const json* sectionOf(const json& dump) { return findByType(dump, "ZuProgressSection"); }

std::vector<json> tilesOf(const json& dump) {
    std::vector<json> tiles;
    const json* section = sectionOf(dump);
    if (!section) return tiles;
    // Direct children only; a tile nested deeper is not collected.
    for (const json& child : section->value("children", json::array())) {
        if (child.value("type", "") == "ZuProgressTile") tiles.push_back(child);
    }
    return tiles;
}

std::string stateOf(const json& dump, const std::string& letter) {
    for (const json& tile : tilesOf(dump)) {
        if (tile.value("letter", "") == letter) return tile.value("state", "");
    }
    // Differs from the empty string, which means the tile exists but carries no state.
    return "(no tile)";
}

std::vector<std::string> textsOf(const json& dump) {
    std::vector<std::pair<double, std::string>> found;
    const json* section = sectionOf(dump);
    if (!section) return {};
    std::function<void(const json&)> visit = [&](const json& node) {
        // The tiles' letters are theirs, not the section's lines.
        if (node.value("type", "") == "ZuProgressTile" || node.value("type", "") == "Menu") return;
        if (node.value("type", "") == "Label") found.emplace_back(-boxOf(node).cy(), node.value("text", ""));
        for (const json& child : node.value("children", json::array())) visit(child);
    };
    for (const json& child : section->value("children", json::array())) visit(child);
    // Heights grow upwards, so the negated centre puts the top label first; labels level with each
    // other keep their visiting order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> texts;
    for (const auto& [y, text] : found) texts.push_back(text);
    return texts;
}

const json* startAgainOf(const json& dump) {
    const json* section = sectionOf(dump);
    if (!section) return nullptr;
    // Searching from the section keeps menu items elsewhere in the dump out.
    return findNode(*section, [](const json& n) { return n.value("type", "") == "MenuItemSprite"; });
}

json openArea(GameSession& game) {
    game.send("wait 0.55");
    const json menu = game.dump();
    const json* button = findByType(menu, "ZuParentButton");
    if (!button) {
        // Non-fatal, so the caller's test runs on with the menu's dump.
        ADD_FAILURE() << "no parents' button in the menu";
        return menu;
    }
    const std::string at = centreOf(*button);
    game.send("down " + at + "\nwait 3.02\nup " + at + "\nframes 1");
    waitForNewScreen(game);
    return game.dump();
}

json scrollUntilShown(GameSession& game, const std::function<const json*(const json&)>& pick) {
    json dump = game.dump();
    for (int tries = 0; tries < 12; ++tries) {
        const json* view = findByType(dump, "ScrollView");
        const json* node = pick(dump);
        // A missing view or node ends the search at once as a failure, without further drags.
        if (!view || !node) break;
        const Box v = boxOf(*view), b = boxOf(*node);
        if (b.inside(v)) return dump;
        // Up when the node lies below the view's middle; a step at most 0.4 of its height.
        const double delta = std::clamp(v.cy() - b.cy(), -0.4 * v.h, 0.4 * v.h);
        // The drag straddles the view's middle: with height 400 and a node 300 below it, delta is
        // 160 and the finger goes from 80 below to 80 above.
        const double y0 = v.cy() - delta / 2;
        const std::string x = std::to_string(v.cx());
        std::string lines = "down " + x + " " + std::to_string(y0) + "\n";
        for (int i = 1; i <= 5; ++i) {
            lines += "move " + x + " " + std::to_string(y0 + delta * i / 5) + "\nframes 1\n";
        }
        game.send(lines + "up " + x + " " + std::to_string(y0 + delta) + "\nwait 0.5");
        dump = game.dump();
    }
    ADD_FAILURE() << "the node did not scroll into the panel's view";
    return dump;
}

} // namespace progress
