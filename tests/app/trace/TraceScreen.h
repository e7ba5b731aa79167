#pragma once
// The trace screen as a dump shows it, the way to it from the letter page's
// pencil, and the moves of a finger along a stroke.
#include "tests/app/letter_page/LetterPage.h"
#include "tests/app/support/GameSession.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

using Stroke = std::vector<std::array<float, 2>>;

// The screen's layers and buttons by their tags.
constexpr int kTraceHomeTag = 0, kNextLetterTag = 1;
constexpr int kInkTag = 13, kStartDotTag = 15;
constexpr int kPencilTag = 4; // on the letter page

struct TraceScreen {
    // Null unless the running scene is the trace screen.
    static std::optional<TraceScreen> of(const json& dump);

    json layer;
    std::string letter;     // the form being traced ("E", "e", "Ch")
    std::string caseName;   // "upper" or "lower"
    std::vector<Stroke> strokes;
    int current = 0;
    bool done = false;

    // A node of the screen by its tag, or null.
    const json* tagged(int tag) const;
    float tolerance(const PageGeometry& g) const { return 0.07f * g.H; }
};

// The letter page's pencil, found by its picture; null without one.
const json* pencilOf(const json& dump);
// From the first menu: the grid, the letter of that index and its pencil,
// until the trace screen takes touches; fails the test when there is no pencil.
void openTracing(GameSession& game, int index);
// One finger along the points: down at the first, a move to each next one,
// `framesApart` frames between them, and up at the last unless told not to.
void follow(GameSession& game, const Stroke& points, int finger = 0, bool lift = true, int framesApart = 1);
// Points every `step` points along a stroke's polyline, its ends included:
// the whole of it, or from its start to `share` of its length.
Stroke alongStroke(const Stroke& stroke, float step, float share = 1.0f);
// The "trace" events of a trace, in order.
std::vector<json> verdictsOf(const json& trace);
