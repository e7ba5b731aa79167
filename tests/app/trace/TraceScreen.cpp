/*
 * Reads the trace screen out of a dump and produces the finger movements that trace its letters.
 * openTracing() leads from the menu to the screen, TraceScreen::of() copies the state a test
 * needs, alongStroke() turns a dumped stroke into evenly spaced points, and follow() sends those
 * as touch commands. verdictsOf() then picks the program's judgement of each drag out of the
 * trace. A TraceScreen is a snapshot, so a test has to read a new one after each change it wants
 * to see.
 */
#include "TraceScreen.h"

#include <gtest/gtest.h>

#include <cmath>

std::optional<TraceScreen> TraceScreen::of(const json& dump) {
    if (screenOf(dump) != "ZuTraceScene") return std::nullopt;
    TraceScreen screen;
    // The scene's first child is taken as the layer, so there must be one. It is copied, which
    // lets the screen outlive the dump.
    screen.layer = dump["children"][0];
    screen.letter = screen.layer.value("letter", "");
    screen.caseName = screen.layer.value("case", "");
    for (const json& s : screen.layer.value("strokes", json::array())) {
        Stroke stroke;
        for (const json& p : s) stroke.push_back({p[0].get<float>(), p[1].get<float>()});
        screen.strokes.push_back(stroke);
    }
    screen.current = screen.layer.value("current", -1);
    screen.done = screen.layer.value("done", false);
    return screen;
}

const json* TraceScreen::tagged(int tag) const {
    // The pointer leads into this object's own layer and lasts only as long as the TraceScreen
    // does. Nodes without a tag count as -1.
    return findNode(layer, [tag](const json& n) { return n.value("tag", -1) == tag; });
}

const json* pencilOf(const json& dump) {
    return findNode(dump, [](const json& n) {
        if (n.value("type", "") != "MenuItemImage") return false;
        // The picture sits on a node at or below the button. The button itself is returned, so
        // that its box is the one tapped and measured.
        return findNode(n, [](const json& part) {
                   return part.value("image", "").find("pencil") != std::string::npos;
               }) != nullptr;
    });
}

void openTracing(GameSession& game, int index) {
    openLetter(game, index);
    // Kept in a variable because pencil points into it.
    const json page = game.dump();
    const json* pencil = pencilOf(page);
    ASSERT_NE(pencil, nullptr) << "the letter page has no pencil";
    game.send("tap " + centreOf(*pencil));
    game.send("frames 1");
    waitForNewScreen(game);
}

// Builds the whole drag as one script and sends it at once. Two points with framesApart 1 give
// down, frames 1, move, frames 1, up, frames 1; with 0 no frame is run between the touches.
// Without the lift the finger stays down, and the caller has to send its up or cancel.
void follow(GameSession& game, const Stroke& points, int finger, bool lift, int framesApart) {
    if (points.empty()) return;
    const std::string id = " " + std::to_string(finger);
    const std::string wait = framesApart > 0 ? "\nframes " + std::to_string(framesApart) : "";
    std::string lines = "down " + point(points[0][0], points[0][1]) + id + wait + "\n";
    for (std::size_t i = 1; i < points.size(); ++i) lines += "move " + point(points[i][0], points[i][1]) + id + wait + "\n";
    if (lift) lines += "up " + point(points.back()[0], points.back()[1]) + id + "\nframes 1\n";
    game.send(lines);
}

// For a line from 0 to 25 and step 10 this gives 0, 10, 20 and 25. With share 0.8 the end lies at
// 20, which comes out twice: once as a step and once as the end point. step must be above zero, or
// the inner loop would not finish.
Stroke alongStroke(const Stroke& stroke, float step, float share) {
    float total = 0;
    for (std::size_t i = 1; i < stroke.size(); ++i)
        total += std::hypot(stroke[i][0] - stroke[i - 1][0], stroke[i][1] - stroke[i - 1][1]);
    const float end = share * total;
    Stroke out;
    if (stroke.empty()) return out;
    out.push_back(stroke[0]);
    // Both are distances from the start of the stroke, so the spacing carries on round corners and
    // does not start afresh at each one.
    float walked = 0, next = step;
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        const float piece = std::hypot(stroke[i][0] - stroke[i - 1][0], stroke[i][1] - stroke[i - 1][1]);
        // The test for piece > 0 keeps repeated points from dividing by zero.
        while (piece > 0 && next <= walked + piece && next <= end) {
            const float t = (next - walked) / piece;
            out.push_back({stroke[i - 1][0] + t * (stroke[i][0] - stroke[i - 1][0]),
                           stroke[i - 1][1] + t * (stroke[i][1] - stroke[i - 1][1])});
            next += step;
        }
        walked += piece;
        if (walked >= end) {
            // The last point: the end of the share.
            const float t = piece > 0 ? 1 - (walked - end) / piece : 1;
            out.push_back({stroke[i - 1][0] + t * (stroke[i][0] - stroke[i - 1][0]),
                           stroke[i - 1][1] + t * (stroke[i][1] - stroke[i - 1][1])});
            break;
        }
    }
    return out;
}

std::vector<json> verdictsOf(const json& trace) {
    std::vector<json> out;
    // A null trace, from a program that ended early, gives an empty list.
    if (!trace.is_array()) return out;
    for (const json& e : trace) {
        if (e.value("kind", "") == "trace") out.push_back(e);
    }
    return out;
}
