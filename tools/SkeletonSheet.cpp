// skeleton_sheet: draws one animation of a skeleton, headless, at several
// times into one PNG (a row of cells, optionally each over a background at a
// window size), and prints the animation's events with their times. For
// looking at content without running the game; see README.md.
#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonNode.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr const char* kUsage =
    "usage: skeleton_sheet --skeleton FILE --atlas FILE --animation NAME --out FILE.png\n"
    "                      [--assets DIR] [--scale S] [--frames N | --times T1,T2,...] [--loop]\n"
    "                      [--columns C] [--mirror] [--node-scale S]\n"
    "                      [--background PICTURE --window WxH --position X,Y]\n";
// Counts twice in a fitted cell's size, once per side, and once in the origin, which together keep
// the poses centred.
constexpr int kMargin = 8;        // around each cell's skeleton, pixels
constexpr int kGap = 2;           // between cells
constexpr Color3B kCellColor{128, 128, 128};
constexpr Color3B kGapColor{48, 48, 48};
constexpr float kStep = 1.0f / 60.0f; // the game's frame, for the events
// Limits --frames, --columns and the number of entries in --times alike.
constexpr int kMostCells = 64;
constexpr int kMostWindowSide = 4096;

// Zero stands for "not given": columns 0 lets main choose up to eight, and windowW 0 makes it fit
// the cells to the poses. A non-empty times list overrides frames.
struct Options {
    std::string assets = ".";
    std::string skeleton, atlas, animation, out, background;
    float scale = 1;
    float nodeScale = 1;
    int frames = 6;
    std::vector<float> times; // given; otherwise frames spread over the animation
    bool loop = false;
    bool mirror = false;
    int columns = 0;
    int windowW = 0, windowH = 0;
    float x = 0, y = 0;
};

// The whole text must be one finite number: "1.5" passes, while an empty text, "1.5x" and "inf"
// give nothing.
std::optional<float> number(const std::string& text) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A whole number from 1 to most; nothing otherwise.
std::optional<int> count(const std::string& text, int most) {
    // Going through float loses nothing here, since both limits in use, 64 and 4096, are far below
    // where floats stop holding every whole number. "6.0" counts as 6; "2.5" is refused.
    const auto v = number(text);
    if (!v || *v < 1 || *v > static_cast<float>(most) || *v != std::floor(*v)) return std::nullopt;
    return static_cast<int>(*v);
}

// Splits at the first separator, so "1,2,3" fails on its second half "2,3". a and b are written
// only when both halves are numbers.
bool pair(const std::string& text, char separator, float& a, float& b) {
    const auto at = text.find(separator);
    if (at == std::string::npos) return false;
    const auto first = number(text.substr(0, at)), second = number(text.substr(at + 1));
    if (!first || !second) return false;
    a = *first;
    b = *second;
    return true;
}

// Returns nothing after printing the reason to stderr. A repeated option replaces its earlier
// value, except --times, which adds to the list.
std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i onto the value, so the loop's own step then lands on the next option. The value
        // is taken as it stands, leading dash included, which lets --position take -5,3.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        // The two flags must be dealt with before value() is called, or they would swallow the
        // next argument.
        if (arg == "--loop") {
            o.loop = true;
            continue;
        }
        if (arg == "--mirror") {
            o.mirror = true;
            continue;
        }
        if (!(v = value())) {
            std::fprintf(stderr, "skeleton_sheet: %s needs a value\n", arg.c_str());
            return std::nullopt;
        }
        // Plain text options leave this true. For numbers, an unreadable value becomes 0 and then
        // fails the same test as a zero or negative one.
        bool ok = true;
        if (arg == "--assets") o.assets = *v;
        else if (arg == "--skeleton") o.skeleton = *v;
        else if (arg == "--atlas") o.atlas = *v;
        else if (arg == "--animation") o.animation = *v;
        else if (arg == "--out") o.out = *v;
        else if (arg == "--background") o.background = *v;
        else if (arg == "--scale") ok = (o.scale = number(*v).value_or(0)) > 0;
        else if (arg == "--node-scale") ok = (o.nodeScale = number(*v).value_or(0)) > 0;
        else if (arg == "--frames") ok = (o.frames = count(*v, kMostCells).value_or(0)) > 0;
        else if (arg == "--columns") ok = (o.columns = count(*v, kMostCells).value_or(0)) > 0;
        else if (arg == "--position") ok = pair(*v, ',', o.x, o.y);
        else if (arg == "--window") {
            const auto x = v->find('x');
            const auto w = x == std::string::npos ? std::nullopt : count(v->substr(0, x), kMostWindowSide);
            const auto h = x == std::string::npos ? std::nullopt : count(v->substr(x + 1), kMostWindowSide);
            // Both sides must be valid: 640x480 sets 640 and 480. The zeros stored otherwise are
            // never used, because parse gives up below.
            ok = w && h;
            o.windowW = w.value_or(0);
            o.windowH = h.value_or(0);
        } else if (arg == "--times") {
            std::stringstream list(*v);
            for (std::string item; std::getline(list, item, ',');) {
                const auto t = number(item);
                // ok is carried along so that a good later entry cannot hide a bad one. "0,,1"
                // fails on its empty middle entry, while a trailing comma adds no entry.
                ok = ok && t && *t >= 0;
                if (t) o.times.push_back(*t);
            }
            ok = ok && !o.times.empty() && o.times.size() <= static_cast<std::size_t>(kMostCells);
        } else {
            std::fprintf(stderr, "skeleton_sheet: unknown option '%s'\n%s", arg.c_str(), kUsage);
            return std::nullopt;
        }
        if (!ok) {
            std::fprintf(stderr, "skeleton_sheet: bad value '%s' for %s\n", v->c_str(), arg.c_str());
            return std::nullopt;
        }
    }
    if (o.skeleton.empty() || o.atlas.empty() || o.animation.empty() || o.out.empty()) {
        std::fprintf(stderr, "%s", kUsage);
        return std::nullopt;
    }
    // The background is scaled and centred by the cell's size, which must therefore be the
    // window's and not one fitted to the poses.
    if (!o.background.empty() && (o.windowW == 0 || o.windowH == 0)) {
        std::fprintf(stderr, "skeleton_sheet: --background needs --window\n");
        return std::nullopt;
    }
    return o;
}

// A node posed at time into the animation, as the game would show it then.
Ref<SkeletonNode> posed(const Options& o, float time) {
    // Each time gets its own node, advanced from the start in one update. main needs all the poses
    // at once, to measure them before it draws the first.
    Ref<SkeletonNode> node = SkeletonNode::create(o.skeleton, o.atlas, o.scale);
    if (!node) return nullptr;
    node->setAnimation(0, o.animation, o.loop);
    node->update(time);
    // Mirroring is a negative x scale, which swaps the left and right edges of the pose's bounds;
    // main allows for that when measuring.
    node->setScaleX(o.nodeScale * (o.mirror ? -1.0f : 1.0f));
    node->setScaleY(o.nodeScale);
    return node;
}

// The events and completions of one pass, on the game's frames.
void printEvents(const Options& o, float duration) {
    // A node of its own, so that stepping through the animation leaves the posed cells untouched.
    Ref<SkeletonNode> node = SkeletonNode::create(o.skeleton, o.atlas, o.scale);
    if (!node) return;
    Ref<TrackEntry> entry = node->setAnimation(0, o.animation, o.loop);
    // The listeners are attached before the first update, so events in the opening step are heard
    // too.
    entry->setEventListener([](TrackEntry& e, const SkeletonEvent& ev) {
        std::printf("event \"%s\" at %.3f s (frame at %.3f s; int %d, float %g, string \"%s\")\n", ev.name.c_str(),
                    static_cast<double>(ev.time), static_cast<double>(e.getTrackTime()), ev.intValue,
                    static_cast<double>(ev.floatValue), ev.stringValue.c_str());
    });
    entry->setCompleteListener(
        [](TrackEntry& e) { std::printf("complete at %.3f s\n", static_cast<double>(e.getTrackTime())); });
    // Rounded up, plus one step, so the run gets past the end despite float rounding: 0.5 s takes
    // 31 steps. An animation of zero length still gets one.
    const int steps = static_cast<int>(std::ceil(duration / kStep)) + 1;
    for (int i = 0; i < steps; ++i) node->update(kStep);
}

} // namespace

// Exits with 2 for bad arguments, 1 when loading, drawing or saving fails, and 0 otherwise.
int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) return 2;
    const Options& o = *options;
    // The final 0 keeps a driver already set in the environment. This has to come before SDL_Init,
    // which reads the variable.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "skeleton_sheet: SDL: %s\n", SDL_GetError());
        return 1;
    }
    FileUtils::get().setContentRoot(o.assets);
    int status = 0;
    {
        Ref<SkeletonNode> probe = SkeletonNode::create(o.skeleton, o.atlas, o.scale);
        if (!probe || !probe->hasAnimation(o.animation)) {
            std::fprintf(stderr, "skeleton_sheet: %s has no animation \"%s\" (see the log above)\n", o.skeleton.c_str(),
                         o.animation.c_str());
            SDL_Quit();
            return 1;
        }
        const float duration = probe->setAnimation(0, o.animation, o.loop)->getDuration();
        std::vector<float> times = o.times;
        if (times.empty()) {
            for (int i = 0; i < o.frames; ++i) {
                // Dividing by frames - 1 puts the first cell at the start and the last at the very
                // end: 6 frames over 1 s give 0, 0.2, 0.4, 0.6, 0.8 and 1. A single frame would
                // divide by zero, so it shows the start.
                times.push_back(o.frames == 1 ? 0.0f : duration * static_cast<float>(i) / static_cast<float>(o.frames - 1));
            }
        }
        std::vector<Ref<SkeletonNode>> cells;
        for (const float t : times) cells.push_back(posed(o, t));

        // Cells: the window, or the box around every pose with a margin.
        float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
        for (const auto& cell : cells) {
            const Rect b = cell->getPoseBounds();
            const float sx = cell->getScaleX(), sy = cell->getScaleY();
            // Both edges are tried for both limits because a negative scale swaps them: bounds of
            // -10 to 30 mirrored at scale 1 run from -30 to 10.
            minX = std::min({minX, b.minX() * sx, b.maxX() * sx});
            maxX = std::max({maxX, b.minX() * sx, b.maxX() * sx});
            minY = std::min({minY, b.minY() * sy, b.maxY() * sy});
            maxY = std::max({maxY, b.minY() * sy, b.maxY() * sy});
        }
        const bool framed = o.windowW > 0;
        // A fitted width of 100.2 becomes 101 plus two margins, 117 pixels.
        const int cellW = framed ? o.windowW : std::max(1, static_cast<int>(std::ceil(maxX - minX)) + 2 * kMargin);
        const int cellH = framed ? o.windowH : std::max(1, static_cast<int>(std::ceil(maxY - minY)) + 2 * kMargin);
        // Shifts the shared box so its lower left corner sits one margin inside the cell: with
        // minX at -30 the node stands at x 38. All cells use this one origin, so movement between
        // poses stays visible.
        const Vec2 origin = framed ? Vec2(o.x, o.y) : Vec2(kMargin - minX, kMargin - minY);
        // Never more columns than cells, so a short row leaves no empty space. 20 cells by default
        // make 8 columns and, rounded up, 3 rows.
        const int columns = std::min(static_cast<int>(cells.size()), o.columns > 0 ? o.columns : 8);
        const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
        // One gap more than there are cells, for the outer edges: 3 columns of 100 pixels make
        // 308.
        const int sheetW = columns * cellW + (columns + 1) * kGap, sheetH = rows * cellH + (rows + 1) * kGap;

        auto renderer = SdlRenderer::createHeadless(sheetW, sheetH);
        Ref<Sprite> background = o.background.empty() ? nullptr : Sprite::create(o.background);
        if (!renderer || (!o.background.empty() && !background)) {
            std::fprintf(stderr, "skeleton_sheet: cannot draw (see the log above)\n");
            status = 1;
        } else {
            renderer->clear(kCellColor);
            SDL_Renderer* sdl = renderer->sdlRenderer();
            SDL_SetRenderDrawColor(sdl, kGapColor.r, kGapColor.g, kGapColor.b, 255);
            // Runs up to and including columns, which draws the closing line at the right edge;
            // the rows below do the same.
            for (int c = 0; c <= columns; ++c) {
                const SDL_Rect line{c * (cellW + kGap), 0, kGap, sheetH};
                SDL_RenderFillRect(sdl, &line);
            }
            for (int r = 0; r <= rows; ++r) {
                const SDL_Rect line{0, r * (cellH + kGap), sheetW, kGap};
                SDL_RenderFillRect(sdl, &line);
            }
            if (background) {
                // As the game's backgrounds: the window's height, centred.
                background->setScale(static_cast<float>(cellH) / background->getContentSize().height);
                // One scale serves both axes, so a picture wider than the window runs over the
                // sides, where the cell's clip cuts it off.
                background->setPosition(static_cast<float>(cellW) * 0.5f, static_cast<float>(cellH) * 0.5f);
            }
            std::printf("%s, animation \"%s\": %.3f s, %s\n", o.skeleton.c_str(), o.animation.c_str(),
                        static_cast<double>(duration), o.loop ? "looping" : "once");
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
                // Cells read left to right, top to bottom; the scene's y grows upwards.
                const Rect cell(static_cast<float>(kGap + column * (cellW + kGap)),
                                static_cast<float>(sheetH - (row + 1) * (cellH + kGap)), static_cast<float>(cellW),
                                static_cast<float>(cellH));
                // Carries the cell's corner, so background and skeleton keep the same position
                // within every cell. With two rows of 100 pixels, sheetH is 206 and the rows start
                // at y 104 and 2.
                Affine at;
                at.tx = cell.origin.x;
                at.ty = cell.origin.y;
                // Keeps a large pose or background from painting over its neighbours and the gaps;
                // each push needs the pop below before the next cell.
                renderer->pushClip(cell);
                if (background) background->visit(*renderer, at);
                cells[i]->setPosition(origin);
                cells[i]->visit(*renderer, at);
                renderer->popClip();
                std::printf("cell %zu: %.3f s\n", i + 1, static_cast<double>(times[i]));
            }
            printEvents(o, duration);
            // A failed save only changes the exit status, so the clean-up below still runs.
            if (!renderer->saveScreenshot(o.out)) status = 1;
        }
        // The drawn nodes and the background let go before the cache is released, all while the
        // renderer still exists. It is destroyed at the end of this block, ahead of SDL_Quit.
        cells.clear();
        background.reset();
        TextureCache::releaseInstance();
    }
    SDL_Quit();
    return status;
}
