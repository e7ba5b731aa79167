/*
 * Parses the script language, one command a line, into Command values; nothing is run here.
 * parseLine cuts a line into words, finds the first one in the command table and checks the
 * arguments that kind allows. parseScript feeds it a whole text line by line and stops at the
 * first error. Numbers and ranges are checked at this stage, while window fractions stay
 * unresolved until Coordinate::resolve is given a window size.
 */
#include "desktop/Script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string>

namespace lettrova {

namespace {

// The words are views into text, not copies, so text must outlive them; parseLine also relies on
// this to find a word's position. No word is ever empty, and a blank line gives none.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// The whole text must be the number, so "5x" and "+5" fail. from_chars also reads "inf" and "nan",
// which the isfinite test keeps out.
template <class T>
bool number(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    if (ec != std::errc() || p != end || text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// "0.5w" becomes 0.5 with the unit Width; a lone "w" fails because nothing is left to parse. The
// limit applies to the number as written, before any scaling.
bool coordinate(std::string_view text, Coordinate& out) {
    out.unit = Coordinate::Unit::Points;
    if (!text.empty() && (text.back() == 'w' || text.back() == 'h')) {
        out.unit = text.back() == 'w' ? Coordinate::Unit::Width : Coordinate::Unit::Height;
        text.remove_suffix(1);
    }
    return number(text, out.value) && std::fabs(out.value) <= kMaxCoordinate;
}

struct Shape {
    CommandKind kind;
    const char* arguments; // what the usage message shows
};

// Built on the first call and then shared. The keys are views of string literals, so they stay
// valid.
const std::map<std::string_view, Shape>& commands() {
    static const std::map<std::string_view, Shape> table = {
        {"wait", {CommandKind::Wait, "SECONDS"}},     {"frames", {CommandKind::Frames, "N"}},
        {"down", {CommandKind::Down, "X Y [ID]"}},    {"move", {CommandKind::Move, "X Y [ID]"}},
        {"up", {CommandKind::Up, "X Y [ID]"}},        {"cancel", {CommandKind::Cancel, "X Y [ID]"}},
        {"tap", {CommandKind::Tap, "X Y"}},           {"back", {CommandKind::Back, ""}},
        {"background", {CommandKind::Background, ""}}, {"foreground", {CommandKind::Foreground, ""}},
        {"answer", {CommandKind::Answer, "N"}},       {"dump", {CommandKind::Dump, ""}},
        {"trace", {CommandKind::Trace, ""}},          {"store", {CommandKind::Store, ""}},
        {"screenshot", {CommandKind::Screenshot, "FILE"}}, {"quit", {CommandKind::Quit, ""}},
    };
    return table;
}

} // namespace

// In a window 1280 wide, 0.5w gives 640. The unit does not depend on the axis, so an x may be
// given as a fraction of the height.
float Coordinate::resolve(engine::Size window) const {
    switch (unit) {
    case Unit::Width: return value * window.width;
    case Unit::Height: return value * window.height;
    case Unit::Points: break;
    }
    return value;
}

// Has three outcomes: a command, an error, or neither for a blank line or comment.
ParsedLine parseLine(std::string_view text, int lineNumber) {
    ParsedLine result;
    // Lets files with Windows line ends through; the \r would otherwise stick to the last word.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    const auto w = words(text);
    // A # starts a comment only as the first character of the first word; later in the line it
    // belongs to an argument.
    if (w.empty() || w.front().front() == '#') return result;

    const std::string prefix = "line " + std::to_string(lineNumber) + ": ";
    const auto found = commands().find(w.front());
    if (found == commands().end()) {
        result.error = prefix + "unknown command '" + std::string(w.front()) + "'";
        return result;
    }
    const Shape& shape = found->second;
    // Returns the result as well as setting it, so a failed check can leave parseLine in one
    // statement.
    auto malformed = [&](const std::string& why) {
        result.error = prefix + why + " (usage: " + std::string(w.front()) +
                       (*shape.arguments ? " " : "") + shape.arguments + ")";
        return result;
    };
    const std::size_t n = w.size() - 1; // arguments given

    Command c;
    c.kind = shape.kind;
    c.line = lineNumber;
    switch (shape.kind) {
    case CommandKind::Wait:
        // The count is tested first, because w[1] exists only if an argument was given.
        if (n != 1 || !number(w[1], c.seconds) || c.seconds < 0 || c.seconds > kMaxWaitSeconds) {
            return malformed("wants a number of seconds from 0 to " + std::to_string(static_cast<long>(kMaxWaitSeconds)));
        }
        break;
    case CommandKind::Frames:
        if (n != 1 || !number(w[1], c.frames) || c.frames < 0 || c.frames > kMaxFrames) {
            return malformed("wants a whole number of frames from 0 to " + std::to_string(kMaxFrames));
        }
        break;
    case CommandKind::Down:
    case CommandKind::Move:
    case CommandKind::Up:
    case CommandKind::Cancel:
    case CommandKind::Tap: {
        // A tap takes no finger id.
        const std::size_t most = shape.kind == CommandKind::Tap ? 2 : 3;
        if (n < 2 || n > most) return malformed("wrong number of arguments");
        if (!coordinate(w[1], c.x) || !coordinate(w[2], c.y)) {
            return malformed("coordinates are points or fractions of the window such as 0.5w 0.25h, at most a million in size");
        }
        // Without a third argument, finger keeps its default.
        if (n == 3 && (!number(w[3], c.finger) || c.finger < 0)) return malformed("the finger id is a whole number, 0 or more");
        break;
    }
    case CommandKind::Answer:
        if (n != 1 || !number(w[1], c.answer)) return malformed("wants 0 (yes), 1 (no) or 2 (cancel)");
        break;
    case CommandKind::Screenshot: {
        // The file name is the rest of the line, so it may hold spaces.
        if (n == 0) return malformed("wants a file name");
        // Works because w[1] points into text. For "screenshot my shot.png" the offset is 11 and
        // the path "my shot.png".
        const std::size_t at = static_cast<std::size_t>(w[1].data() - text.data());
        std::string_view rest = text.substr(at);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
        c.path = std::string(rest);
        break;
    }
    default:
        if (n != 0) return malformed("takes no arguments");
        break;
    }
    result.command = c;
    return result;
}

// One bad line voids the whole script: the commands gathered before it are dropped.
Script parseScript(std::string_view text) {
    Script script;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further newline find gives npos, the largest value, so min picks the end of
        // the text and the last line needs no newline.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ++lineNumber;
        ParsedLine parsed = parseLine(text.substr(start, end - start), lineNumber);
        if (!parsed.error.empty()) {
            script.error = parsed.error;
            script.commands.clear();
            return script;
        }
        if (parsed.command) script.commands.push_back(*parsed.command);
        // A text ending in a newline gets one more round with an empty line, which adds no
        // command.
        if (end == text.size()) break;
        start = end + 1;
    }
    return script;
}

} // namespace lettrova
