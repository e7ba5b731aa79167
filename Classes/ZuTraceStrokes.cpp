/*
 * Turns the stroke file into glyphs keyed by character and refuses all of it at the first fault,
 * so an object that parse() hands out covers every letter of the four alphabets. load() fetches
 * the text; parse() checks the JSON, the writing lines, each glyph and then the alphabets, in that
 * order. A failed check leaves a phrase in problem, which load() puts behind the file name in its
 * warning. glyphsOf() serves the last check as well as later lookups, and its pointers lead into
 * this object's map, so they must not outlive it.
 */
#include "Classes/ZuTraceStrokes.h"

#include "Classes/ZuAlphabets.h"

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

#include <nlohmann/json.hpp>
#include <utf8.h>

#include <algorithm>
#include <cmath>

namespace {

using nlohmann::json;

// Rounding in the file may put a point a hair outside the box.
constexpr float kBoxSlack = 1e-3f;

// The characters of a letter's form, each as its own UTF-8 string; a form
// that is not UTF-8 gives nothing, which no glyph is named after.
std::vector<std::string> charactersOf(const std::string& form) {
    // Splits by code point: "Ch" gives "C" and "h", and an accent written as a separate combining
    // character would be an entry of its own. The whole string is validated first because
    // unchecked::next does no checks and could run past the end.
    std::vector<std::string> out;
    if (!utf8::is_valid(form.begin(), form.end())) return out;
    auto it = form.begin();
    while (it != form.end()) {
        auto start = it;
        utf8::unchecked::next(it);
        out.emplace_back(start, it);
    }
    return out;
}

// Accepted values are kept as they are, not clamped, so stored coordinates may reach slightly
// below 0 or above 1: 1.0005 passes, 1.002 does not.
bool inBox(double v) { return std::isfinite(v) && v >= -kBoxSlack && v <= 1 + kBoxSlack; }

bool readPoint(const json& p, engine::Vec2& out) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
    const double x = p[0].get<double>(), y = p[1].get<double>();
    if (!inBox(x) || !inBox(y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Empty when the glyph is sound, else what is wrong with it.
std::string readGlyph(const json& strokes, ZuTraceStrokes::Glyph& glyph) {
    if (!strokes.is_array() || strokes.empty()) return "has no strokes";
    // The span starts inside out so that the first point sets both sides: a first x of 0.4 makes
    // left and right 0.4, and later points widen it.
    glyph.left = 1;
    glyph.right = 0;
    for (const json& s : strokes) {
        if (!s.is_array() || s.size() < 2) return "has a stroke of fewer than two points";
        ZuTraceStrokes::Stroke stroke;
        stroke.reserve(s.size());
        for (const json& p : s) {
            engine::Vec2 point;
            if (!readPoint(p, point)) return "has a point that is not two numbers inside the box";
            glyph.left = std::min(glyph.left, point.x);
            glyph.right = std::max(glyph.right, point.x);
            stroke.push_back(point);
        }
        glyph.strokes.push_back(std::move(stroke));
    }
    return {};
}

bool readLines(const json& doc, ZuTraceStrokes::Lines& lines) {
    // On a const json, operator[] with an absent key is undefined behaviour, so contains() is
    // asked first.
    const json* l = doc.contains("lines") ? &doc["lines"] : nullptr;
    if (!l || !l->is_object()) return false;
    float* fields[] = {&lines.descender, &lines.baseline, &lines.midline, &lines.top};
    const char* names[] = {"descender", "baseline", "midline", "top"};
    // Lies under the lowest height inBox() lets through, so the descender passes the order test.
    // After that each line must be strictly above the one before; two equal heights are refused.
    float below = -1;
    for (int i = 0; i < 4; ++i) {
        auto v = l->find(names[i]);
        if (v == l->end() || !v->is_number() || !inBox(v->get<double>())) return false;
        *fields[i] = v->get<float>();
        if (*fields[i] <= below) return false;
        below = *fields[i];
    }
    return true;
}

} // namespace

engine::Ref<ZuTraceStrokes> ZuTraceStrokes::load() {
    engine::FileUtils& files = engine::FileUtils::get();
    // Asked first so that a missing file gives our line alone.
    if (!files.exists(FILE_NAME)) {
        engine::logWarning("trace", "%s is missing; the letter pages offer no tracing", FILE_NAME);
        return nullptr;
    }
    const std::optional<std::string> text = files.readText(FILE_NAME);
    // Stands when the text cannot be read; parse() replaces it when it fails.
    std::string problem = "cannot be read";
    engine::Ref<ZuTraceStrokes> strokes = text ? parse(*text, problem) : nullptr;
    if (!strokes) engine::logWarning("trace", "%s %s; the letter pages offer no tracing", FILE_NAME, problem.c_str());
    return strokes;
}

engine::Ref<ZuTraceStrokes> ZuTraceStrokes::parse(std::string_view text, std::string& problem) {
    // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problem = "is not JSON";
        return nullptr;
    }
    auto data = engine::make<ZuTraceStrokes>();
    if (!readLines(doc, data->lines_)) {
        problem = "has no four writing lines in the box, from the bottom up";
        return nullptr;
    }
    auto glyphs = doc.find("glyphs");
    if (glyphs == doc.end() || !glyphs->is_object()) {
        problem = "has no glyphs";
        return nullptr;
    }
    // Names are not compared with the alphabets here: a glyph no letter needs is kept, yet a fault
    // in it still refuses the file.
    for (const auto& [name, strokes] : glyphs->items()) {
        Glyph glyph;
        const std::string wrong = readGlyph(strokes, glyph);
        if (!wrong.empty()) {
            problem = "is damaged: glyph \"" + name + "\" " + wrong;
            return nullptr;
        }
        data->glyphs_[name] = std::move(glyph);
    }
    const ZuAlphabets* alphabets = ZuAlphabets::getInst();
    // Needs the filled map, so it comes last. A form that is empty or not UTF-8 yields no glyphs
    // either and refuses the file in the same way.
    for (const auto* alphabet : {&alphabets->englishLetters, &alphabets->frenchLetters, &alphabets->spanishLetters,
                                 &alphabets->portugueseLetters}) {
        for (const AlphabetLetter& letter : *alphabet) {
            for (const std::string* form : {&letter.upper, &letter.lower}) {
                if (data->glyphsOf(*form).empty()) {
                    problem = "has no strokes for \"" + *form + "\"";
                    return nullptr;
                }
            }
        }
    }
    return data;
}

std::vector<const ZuTraceStrokes::Glyph*> ZuTraceStrokes::glyphsOf(const std::string& form) const {
    std::vector<const Glyph*> out;
    const std::vector<std::string> characters = charactersOf(form);
    if (characters.empty()) return {};
    for (const std::string& c : characters) {
        auto it = glyphs_.find(c);
        // One unknown character drops those already found, so a caller does not get half of "Ch".
        if (it == glyphs_.end()) return {};
        out.push_back(&it->second);
    }
    return out;
}
