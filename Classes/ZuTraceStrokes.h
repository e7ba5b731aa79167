#pragma once
// The strokes a child traces for every glyph of the four alphabets, read from
// the content pack: each glyph is a list of strokes in writing order, each
// stroke a polyline from its start to its end in a unit box (y up), drawn on
// four writing lines that the file also gives.
//
// A file that is missing, is not the JSON it should be, holds a point outside
// the box or a stroke of fewer than two points, or lacks a glyph that a letter
// of any alphabet needs, is not used at all: load() logs one line and hands
// back nothing, and the game offers no tracing.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class ZuTraceStrokes : public engine::RefCounted {
public:
    static constexpr const char* FILE_NAME = "trace/strokes.json";

    using Stroke = std::vector<engine::Vec2>;
    struct Glyph {
        std::vector<Stroke> strokes;
        float left = 0, right = 0; // what its points span from left to right
    };
    // Heights in the box.
    struct Lines {
        float descender = 0, baseline = 0, midline = 0, top = 0;
    };

    // Null (one log line) when the pack's file cannot be used.
    static engine::Ref<ZuTraceStrokes> load();
    // The same for text; problem receives why it cannot be used.
    static engine::Ref<ZuTraceStrokes> parse(std::string_view text, std::string& problem);

    // The glyphs of a letter's form in writing order ("Ch" gives C, then h);
    // empty when one is missing.
    std::vector<const Glyph*> glyphsOf(const std::string& form) const;
    const Lines& lines() const { return lines_; }

private:
    std::map<std::string, Glyph> glyphs_; // by the character, UTF-8
    Lines lines_;
};
