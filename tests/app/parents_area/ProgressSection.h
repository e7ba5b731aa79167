#pragma once
// The parents' progress section as the program shows it: where its parts go,
// by the layout's own names, and its tiles, key, mix-up lines and button as a
// dump shows them. Also the way there: the area opened by its hold and the
// panel scrolled until the section shows.
#include "tests/app/support/AppTestSupport.h"
#include "tests/app/support/GameSession.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace progress {

using nlohmann::json;

// The section's measures for a window and a content language code.
struct Layout {
    Layout(double width, double height, const std::string& code);
    double W, H;
    std::string code;
    int letters; // of the language's alphabet

    double x0() const { return 0.025 * W; }
    double contentWidth() const { return 0.575 * W; }
    double gridWidth() const { return contentWidth() - 2 * x0(); }
    int columns() const { return (letters + 2) / 3; } // three rows
    int rows() const { return (letters + columns() - 1) / columns(); }
    double pitch() const { return gridWidth() / columns(); }
    double tileSide() const { return 0.86 * pitch(); }
    // Its start (the title's place) before the sections were raised: below
    // the audio section in English, in its place elsewhere.
    double startY() const { return (code == "en" ? -0.085 : 0.265) * H; }
    // Offsets below the start.
    double gridTop() const { return 0.06 * H; }
    double gridBottom() const { return gridTop() + rows() * pitch(); }
    double legendRow(int row) const { return gridBottom() + 0.025 * H + (row + 0.5) * 0.042 * H; }
    double mixUps() const { return gridBottom() + 0.025 * H + 2 * 0.042 * H + 0.035 * H; }
    double mixUpsSecondLine() const { return mixUps() + 0.052 * H; }
    double heightBelowStart() const { return mixUpsSecondLine() + 0.5 * 0.042 * H; }
    // Start again, on the title's row: centred on it, its right edge under the rows' controls'.
    double buttonHeight() const { return 0.09 * H; }
    double buttonRight() const { return 0.525 * W + 0.5 * buttonHeight(); }
    // How far every section of the panel stands above its place: the content
    // grows so that this one ends 0.05 H above its bottom.
    double raise() const { return heightBelowStart() + 0.05 * H - startY(); }
};

// The section of a dump, or null.
const json* sectionOf(const json& dump);
// Its tiles in drawing order.
std::vector<json> tilesOf(const json& dump);
// A tile's "state" by its "letter".
std::string stateOf(const json& dump, const std::string& letter);
// The texts of the section's labels, top to bottom.
std::vector<std::string> textsOf(const json& dump);
// The start-again button, or null.
const json* startAgainOf(const json& dump);

// Past the menu's splash, holds the parents' button and waits for the area.
json openArea(GameSession& game);
// Drags the panel by finger until the node the test picks lies whole in the
// panel's view (12 drags at most); hands back that dump.
json scrollUntilShown(GameSession& game, const std::function<const json*(const json&)>& pick);

} // namespace progress
