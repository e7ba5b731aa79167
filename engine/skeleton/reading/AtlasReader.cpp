/*
 * Builds an atlas from its text, one line at a time. The parse loop cuts the text at newlines and
 * gives each line to a Parser, which takes a line with a colon as a field and any other as a name.
 * A blank line decides whether the next name opens a page or a region. A region is gathered in
 * region_ and reaches the atlas only when the next name, a blank line or the end of the text
 * closes it, so end() has to follow the last line.
 */
#include "engine/skeleton/reading/AtlasReader.h"

#include "engine/skeleton/model/SkeletonLoadLog.h"

#include <charconv>
#include <optional>
#include <vector>

namespace engine {

namespace {

// Larger numbers in an atlas are damage, not data.
constexpr int kMaxCoordinate = 1 << 20;

// The result is a view into the caller's text, not a copy. A '\r' is taken off the end because
// lines are cut at '\n' alone, so text with "\r\n" line ends reads the same.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Key and values are views into the atlas text and must not outlive it.
struct Field {
    std::string_view key;
    std::vector<std::string_view> values;
};

// "xy: 2, 4" with colon at 2 gives key "xy" and values "2" and "4". There is always at least one
// value: "size:" gives a single empty one, which integer() then refuses.
Field splitField(std::string_view line, std::size_t colon) {
    Field f;
    f.key = trimmed(line.substr(0, colon));
    std::string_view rest = line.substr(colon + 1);
    while (true) {
        const std::size_t comma = rest.find(',');
        f.values.push_back(trimmed(rest.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return f;
}

std::optional<int> integer(std::string_view s) {
    // from_chars does not accept a leading plus, so it is taken off first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must fill the whole view: "12px" stops before the end and is refused, as is an
    // empty view.
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (value < -kMaxCoordinate || value > kMaxCoordinate) return std::nullopt;
    return value;
}

// Reads count integers of the field into out; false when any is missing or bad.
bool integers(const Field& f, std::size_t count, int* out) {
    // Values beyond count are ignored. On false, out may be partly filled, so callers copy from it
    // only after true.
    if (f.values.size() < count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const auto v = integer(f.values[i]);
        if (!v) return false;
        out[i] = *v;
    }
    return true;
}

class Parser {
public:
    Parser(Atlas& atlas, SkeletonLoadLog& log) : atlas_(atlas), log_(log) {}

    void line(std::string_view raw, int number) {
        const std::string_view text = trimmed(raw);
        if (text.empty()) {
            endRegion();
            // The open region ends here too, so fields after the blank line no longer reach it.
            betweenPages_ = true;
            return;
        }
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos) {
            name(text);
        } else {
            field(splitField(text, colon), number);
        }
    }

    void end() { endRegion(); }

private:
    void name(std::string_view text) {
        endRegion();
        // For the lines "a.png", "head", blank, "b.png", this makes a page, a region on page 0,
        // and a second page.
        if (betweenPages_ || atlas_.pages.empty()) {
            atlas_.pages.push_back(AtlasPage{std::string(text), 0, 0, false, nullptr});
            // Damage is judged page by page: a new page starts clean even if the one before lost
            // its regions.
            pageBad_ = false;
            betweenPages_ = false;
            return;
        }
        region_ = AtlasRegion{};
        region_->name = std::string(text);
        region_->page = static_cast<int>(atlas_.pages.size()) - 1;
        regionBad_ = false;
        hasOriginal_ = false;
    }

    void field(const Field& f, int number) {
        if (atlas_.pages.empty()) {
            log_.problem("line %d: a field before the first page; skipped", number);
            return;
        }
        // Until a page's first region is named, region_ is empty and the fields belong to the
        // page.
        if (region_) {
            regionField(f, number);
        } else {
            pageField(f, number);
        }
    }

    void pageField(const Field& f, int number) {
        AtlasPage& page = atlas_.pages.back();
        if (f.key == "size") {
            int wh[2];
            // A bad size leaves width and height as they were, 0 for a new page, and the page
            // keeps its regions. Only a size above the limit drops them: 16384 a side passes,
            // 16385 does not.
            if (!integers(f, 2, wh) || wh[0] <= 0 || wh[1] <= 0) {
                log_.problem("line %d: page '%s' has a bad size; its picture's own size is used", number,
                             page.name.c_str());
                return;
            }
            if (wh[0] > AtlasReader::kMaxPageSide || wh[1] > AtlasReader::kMaxPageSide) {
                // Declared this large, the page is damage: nothing on it is drawn.
                log_.problem("line %d: page '%s' declares %dx%d pixels, more than %d a side; its regions are skipped",
                             number, page.name.c_str(), wh[0], wh[1], AtlasReader::kMaxPageSide);
                pageBad_ = true;
                return;
            }
            page.width = wh[0];
            page.height = wh[1];
        } else if (f.key == "pma") {
            page.premultiplied = !f.values.empty() && f.values[0] == "true";
        }
        // format, filter, repeat and the rest change nothing here.
    }

    void regionField(const Field& f, int number) {
        AtlasRegion& r = *region_;
        bool ok = true;
        int v[4];
        if (f.key == "rotate") {
            const std::string_view value = f.values.empty() ? std::string_view() : f.values[0];
            // Only a quarter turn or none is accepted; another angle, such as 180, marks the
            // region as bad.
            if (value == "true" || value == "90") {
                r.rotated = true;
            } else if (value == "false" || value == "0") {
                r.rotated = false;
            } else {
                ok = false;
            }
        } else if (f.key == "xy") {
            ok = integers(f, 2, v);
            if (ok) r.x = v[0], r.y = v[1];
        } else if (f.key == "size") {
            ok = integers(f, 2, v);
            if (ok) r.width = v[0], r.height = v[1];
        } else if (f.key == "bounds") {
            ok = integers(f, 4, v);
            if (ok) r.x = v[0], r.y = v[1], r.width = v[2], r.height = v[3];
        } else if (f.key == "offset") {
            ok = integers(f, 2, v);
            if (ok) r.offsetX = v[0], r.offsetY = v[1];
        } else if (f.key == "orig") {
            ok = integers(f, 2, v);
            if (ok) r.originalWidth = v[0], r.originalHeight = v[1], hasOriginal_ = true;
        } else if (f.key == "offsets") {
            ok = integers(f, 4, v);
            if (ok) {
                r.offsetX = v[0], r.offsetY = v[1], r.originalWidth = v[2], r.originalHeight = v[3];
                hasOriginal_ = true;
            }
        } else if (f.key == "index") {
            ok = integers(f, 1, v);
            if (ok) r.index = v[0];
        }
        // split, pad and other named integers do not change the picture.
        if (!ok) {
            log_.problem("line %d: region '%s' has a bad '%.*s'; region skipped", number, r.name.c_str(),
                         static_cast<int>(f.key.size()), f.key.data());
            // The mark stays until the next name, so a later good field does not save the region,
            // but its other fields are still read and logged.
            regionBad_ = true;
        }
    }

    void endRegion() {
        if (!region_) return;
        AtlasRegion r = std::move(*region_);
        // Emptied before the checks, so a dropped region is closed as well and a second call finds
        // nothing to add.
        region_.reset();
        if (regionBad_ || pageBad_) return;
        // Left until the region is complete because the size may come after other fields. With
        // "bounds: 5,5,40,30" and no original size, the original becomes 40x30.
        if (!hasOriginal_) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        atlas_.regions.push_back(std::move(r));
    }

    Atlas& atlas_;
    SkeletonLoadLog& log_;
    bool betweenPages_ = true;
    bool pageBad_ = false;
    std::optional<AtlasRegion> region_;
    bool regionBad_ = false;
    bool hasOriginal_ = false;
};

} // namespace

Ref<Atlas> AtlasReader::parse(std::string_view text, SkeletonLoadLog& log) {
    Ref<Atlas> atlas = make<Atlas>();
    Parser parser(*atlas, log);
    int number = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        parser.line(text.substr(0, newline), ++number);
        // The last line may lack a newline; find then gives npos and substr has already taken all
        // that was left.
        if (newline == std::string_view::npos) break;
        text.remove_prefix(newline + 1);
    }
    parser.end();
    if (atlas->pages.empty()) {
        log.problem("no page; the atlas is not used");
        return nullptr;
    }
    return atlas;
}

} // namespace engine
