#pragma once
// The script language of the lettrova program (README.md, "The script driver"): one
// command a line, parsed here into commands the runner carries out.
#include "engine/base/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lettrova {

// The longest `wait` and `frames` a line may ask for: a day of game time at
// 60 frames a second. Beyond it a line is malformed, not a reason to run for
// ever (or to turn a huge number into a frame count).
inline constexpr double kMaxWaitSeconds = 24 * 60 * 60;
inline constexpr long kMaxFrames = 24 * 60 * 60 * 60;
// The largest size of a coordinate, in points or in window sizes: far outside
// any window, and still finite once multiplied by the window's size.
inline constexpr float kMaxCoordinate = 1e6f;

// A coordinate in points, or a fraction of the window's width or height
// ("0.5w", "0.725h").
struct Coordinate {
    enum class Unit { Points, Width, Height };
    float value = 0;
    Unit unit = Unit::Points;
    float resolve(engine::Size window) const;
};

enum class CommandKind {
    Wait, Frames, Down, Move, Up, Cancel, Tap, Back, Background, Foreground,
    Answer, Dump, Trace, Store, Screenshot, Quit
};

struct Command {
    CommandKind kind = CommandKind::Quit;
    int line = 0;
    double seconds = 0;  // wait
    long frames = 0;     // frames
    Coordinate x, y;     // touches
    int finger = 0;      // touches
    int answer = 0;      // answer
    std::string path;    // screenshot
};

struct ParsedLine {
    std::optional<Command> command; // none for blank and comment lines
    std::string error;              // "line N: ..." when the line is malformed
};

ParsedLine parseLine(std::string_view text, int lineNumber);

struct Script {
    std::vector<Command> commands;
    std::string error; // the first malformed line's message
};

Script parseScript(std::string_view text);

} // namespace lettrova
