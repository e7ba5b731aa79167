// What the parts of a skeleton look like on the headless software renderer,
// checked pixel by pixel: regions and meshes on regions turned on their page
// (and trimmed) show the picture as drawn upright, clipping cuts what lies
// outside a concave polygon up to its end slot, multiply and screen lay a
// part over what is below, dark colours tint the dark texels, and a sequence
// shows the frame its keys pick.
#include "SkeletonTestSupport.h"
#include "tests/desktop/DesktopTestSupport.h"

#include "engine/render/SdlRenderer.h"

namespace {

using namespace skeletontest;
using desktoptest::near;
using desktoptest::pixelAt;
using desktoptest::Rgb;

constexpr std::uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff;
constexpr std::uint32_t kBlack = 0xff000000, kMidGrey = 0xff808080;
constexpr Rgb kRedRgb{255, 0, 0}, kGreenRgb{0, 255, 0}, kBlueRgb{0, 0, 255}, kWhiteRgb{255, 255, 255};
constexpr Color3B kBackground{100, 100, 100};
constexpr Rgb kBackgroundRgb{100, 100, 100};

// A 16 x 8 picture: red, green / blue, white quadrants (top row first).
std::uint32_t quadrant(int x, int y) { return y < 4 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite); }

// The page: the quadrants upright at (0, 0) and turned a quarter counter-
// clockwise at (16, 0), filling 8 x 16; the picture's right half alone
// (trimmed: 8 from its left) turned at (24, 0), its left half alone turned
// at (40, 0), its bottom half alone turned at (48, 0); solid squares of black, mid grey, white, red and green in a
// row at y 16; blue at (48, 16).
const char* kAtlas = "parts.png\nsize: 64, 32\n"
                     "quads\n  bounds: 0, 0, 16, 8\n"
                     "turned\n  bounds: 16, 0, 16, 8\n  rotate: 90\n"
                     "half\n  bounds: 24, 0, 8, 8\n  offsets: 8, 0, 16, 8\n  rotate: 90\n"
                     "lefthalf\n  bounds: 40, 0, 8, 8\n  offsets: 0, 0, 16, 8\n  rotate: 90\n"
                     "bottomhalf\n  bounds: 48, 0, 16, 4\n  offsets: 0, 0, 16, 8\n  rotate: 90\n"
                     "black\n  bounds: 0, 16, 8, 8\n"
                     "grey\n  bounds: 8, 16, 8, 8\n"
                     "white\n  bounds: 16, 16, 8, 8\n"
                     "frame1\n  bounds: 24, 16, 8, 8\n"
                     "frame2\n  bounds: 32, 16, 8, 8\n"
                     "frame3\n  bounds: 48, 16, 8, 8\n";

std::uint32_t pagePixel(int x, int y) {
    if (y < 8 && x < 16) return quadrant(x, y);
    if (y < 16 && x >= 16 && x < 24) return quadrant(15 - y, x - 16);
    // The right half turned: packed column 7 - y, row x - 24, 8 in from the picture's left.
    if (y < 8 && x >= 24 && x < 32) return quadrant(8 + 7 - y, x - 24);
    if (y < 8 && x >= 40 && x < 48) return quadrant(7 - y, x - 40);
    if (y < 16 && x >= 48 && x < 52) return quadrant(15 - y, 4 + x - 48);
    if (y >= 16 && y < 24) {
        const std::uint32_t row[] = {kBlack, kMidGrey, kWhite, kRed, kGreen, 0, kBlue, 0};
        return row[x / 8];
    }
    return 0;
}

enum class Half { None, Left, Right, Bottom };

// A mesh of one quad over the whole of a 16 x 8 original, or one half of it.
std::string quadMesh(const std::string& path, Half half) {
    const std::string left = half == Half::Right ? "0" : "-8", right = half == Half::Left ? "0" : "8";
    const std::string top = half == Half::Bottom ? "0" : "4";
    const std::string u = half == Half::Right ? "0.5" : "0", u2 = half == Half::Left ? "0.5" : "1";
    const std::string v = half == Half::Bottom ? "0.5" : "0";
    return R"({"type": "mesh", "path": ")" + path + R"(", "uvs": [)" + u + ", " + v + ", " + u2 + ", " + v + ", " + u2 +
           ", 1, " + u + R"(, 1], "vertices": [)" + left + ", " + top + ", " + right + ", " + top + ", " + right +
           ", -4, " + left + R"(, -4], "triangles": [0, 1, 2, 2, 3, 0]})";
}

class SkeletonPartsDraw : public HeadlessDrawTest {
protected:
    void SetUp() override {
        HeadlessDrawTest::SetUp();
        desktoptest::writePng(root / "s/parts.png", 64, 32, pagePixel);
        writeFile("s/skeleton.atlas", kAtlas);
    }
    // A skeleton of the given bones, slots and default skin entries, drawn twice its size.
    void load(const std::string& bones, const std::string& slots, const std::string& skin,
              const std::string& animations = "{}") {
        writeFile("s/skeleton.json", R"({"skeleton": {"spine": "4.2.43"}, "bones": [{"name": "root"})" + bones +
                                         R"(], "slots": [)" + slots + R"(], "skins": [{"name": "default", "attachments": {)" +
                                         skin + R"(}}], "animations": )" + animations + "}");
        // The data of the last one goes with its node, so the file is read afresh.
        node.reset();
        node = SkeletonNode::create("s/skeleton.json", "s/skeleton.atlas", 1);
        ASSERT_TRUE(node) << allLines();
        node->setScale(2);
    }
    SurfacePtr frame() { return HeadlessDrawTest::frame(kBackground); }
    // The quadrants drawn twice their size around centre, or the half shown
    // (the other one drawing nothing).
    static void expectQuadrants(const SDL_Surface* s, Vec2 centre, Half half) {
        const bool left = half != Half::Right, right = half != Half::Left, top = half != Half::Bottom;
        EXPECT_EQ(pixelAt(s, centre.x - 8, centre.y + 4), left && top ? kRedRgb : kBackgroundRgb) << "top left";
        EXPECT_EQ(pixelAt(s, centre.x - 8, centre.y - 4), left ? kBlueRgb : kBackgroundRgb) << "bottom left";
        EXPECT_EQ(pixelAt(s, centre.x + 8, centre.y + 4), right && top ? kGreenRgb : kBackgroundRgb) << "top right";
        EXPECT_EQ(pixelAt(s, centre.x + 8, centre.y - 4), right ? kWhiteRgb : kBackgroundRgb) << "bottom right";
    }

};

TEST_F(SkeletonPartsDraw, PartsOnRegionsTurnedOnTheirPageShowThePictureUpright) {
    struct Case {
        const char* name;
        std::string attachment;
        Half half;
    };
    const Case cases[] = {
        {"region, upright", R"({"width": 16, "height": 8, "path": "quads"})", Half::None},
        {"region, turned", R"({"width": 16, "height": 8, "path": "turned"})", Half::None},
        {"region, left trimmed, turned", R"({"width": 16, "height": 8, "path": "half"})", Half::Right},
        {"region, right trimmed, turned", R"({"width": 16, "height": 8, "path": "lefthalf"})", Half::Left},
        {"region, top trimmed, turned", R"({"width": 16, "height": 8, "path": "bottomhalf"})", Half::Bottom},
        {"mesh, upright", quadMesh("quads", Half::None), Half::None},
        {"mesh, turned", quadMesh("turned", Half::None), Half::None},
        {"mesh, left trimmed, turned", quadMesh("half", Half::Right), Half::Right},
        {"mesh, right trimmed, turned", quadMesh("lefthalf", Half::Left), Half::Left},
        {"mesh, top trimmed, turned", quadMesh("bottomhalf", Half::Bottom), Half::Bottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(R"(, {"name": "b", "parent": "root", "x": 50, "y": 50})", R"({"name": "s", "bone": "b", "attachment": "a"})",
             R"("s": {"a": )" + c.attachment + "}");
        expectQuadrants(frame().get(), {100, 100}, c.half);
    }
}

TEST_F(SkeletonPartsDraw, ClippingCutsItsSlotsDownToAConcavePolygonUpToTheEndSlot) {
    // An L (the square's top right quarter cut away) clips the white square
    // and the grey one over it; the red square after the end slot is whole.
    load(R"(, {"name": "b", "parent": "root", "x": 50, "y": 50})",
         R"({"name": "clip", "bone": "b", "attachment": "clip"}, {"name": "w", "bone": "b", "attachment": "w"},
            {"name": "g", "bone": "b", "attachment": "g"}, {"name": "r", "bone": "b", "attachment": "r"})",
         R"("clip": {"clip": {"type": "clipping", "end": "g", "vertexCount": 6,
                "vertices": [-20, -20, 20, -20, 20, 0, 0, 0, 0, 20, -20, 20]}},
            "w": {"w": {"width": 40, "height": 40, "path": "white"}},
            "g": {"g": {"width": 8, "height": 60, "x": -16, "path": "grey"}},
            "r": {"r": {"width": 8, "height": 8, "x": 16, "y": 16, "path": "frame1"}})");
    SurfacePtr s = frame();
    // The bone sits at (100, 100) in the window; skeleton units are two pixels.
    EXPECT_EQ(pixelAt(s.get(), 80, 80), kWhiteRgb) << "bottom left, inside";
    EXPECT_EQ(pixelAt(s.get(), 120, 80), kWhiteRgb) << "bottom right, inside";
    EXPECT_EQ(pixelAt(s.get(), 80, 120), kWhiteRgb) << "top left, inside";
    EXPECT_EQ(pixelAt(s.get(), 120, 120), kBackgroundRgb) << "the notch, outside";
    EXPECT_EQ(pixelAt(s.get(), 68, 110), (Rgb{128, 128, 128})) << "the grey strip, inside";
    EXPECT_EQ(pixelAt(s.get(), 68, 150), kBackgroundRgb) << "the grey strip above the polygon";
    EXPECT_EQ(pixelAt(s.get(), 132, 132), kRedRgb) << "after the end slot, in the notch";
}

TEST_F(SkeletonPartsDraw, MultiplyScreenAndDarkColoursLayTheirPartsAsTheirFormulasSay) {
    // Over the background b = 100 a channel: multiply gives t·b, screen
    // 1 − (1 − t)(1 − b) (drawn additive, t + b, where the renderer has no
    // custom blending, as the software one), a dark colour d gives
    // t·light + (1 − t)·d.
    struct Case {
        const char* name;
        std::string slot, region;
        Rgb expected;
    };
    const Case cases[] = {
        {"multiply, red", R"("blend": "multiply")", "frame1", {100, 0, 0}},
        {"multiply, mid grey", R"("blend": "multiply")", "grey", {50, 50, 50}},
        {"screen (additive here), mid grey", R"("blend": "screen")", "grey", {228, 228, 228}},
        {"dark, on black", R"("dark": "2040c0")", "black", {0x20, 0x40, 0xc0}},
        {"dark, on white", R"("dark": "2040c0", "color": "ff8000ff")", "white", {255, 128, 0}},
        {"dark, on mid grey", R"("dark": "2040c0", "color": "ffffffff")", "grey", {144, 160, 224}},
        {"dark, additive, on black", R"("dark": "204000", "blend": "additive")", "black", {132, 164, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(R"(, {"name": "b", "parent": "root", "x": 50, "y": 50})",
             R"({"name": "s", "bone": "b", "attachment": "a", )" + c.slot + "}",
             R"("s": {"a": {"width": 8, "height": 8, "path": ")" + c.region + R"("}})");
        SurfacePtr s = frame();
        EXPECT_TRUE(near(pixelAt(s.get(), 100, 100), c.expected, 2)) << pixelAt(s.get(), 100, 100) << " against " << c.expected;
    }
}

TEST_F(SkeletonPartsDraw, ASequenceShowsTheFrameItsKeysPick) {
    // Frames 1 to 3 are red, green and blue; it holds frame 2 (index 1) at
    // setup, then loops from index 0 every 0.1 s.
    load(R"(, {"name": "b", "parent": "root", "x": 50, "y": 50})", R"({"name": "s", "bone": "b", "attachment": "f"})",
         R"("s": {"f": {"width": 8, "height": 8, "path": "frame", "sequence": {"count": 3, "setup": 1}}})",
         R"({"run": {"bones": {"b": {"rotate": [{"time": 1}]}},
                     "attachments": {"default": {"s": {"f": {"sequence": [{"time": 0.5, "mode": "loop", "delay": 0.1}]}}}}}})");
    EXPECT_EQ(pixelAt(frame().get(), 100, 100), kGreenRgb) << "setup frame";
    node->setAnimation(0, "run", false);
    struct Step {
        float seconds;
        Rgb expected;
    };
    // To 0.25 s (before the key: setup), 0.55 (index 0), 0.65 (1), 0.75 (2), 0.85 (0 again).
    const Step steps[] = {{0.25f, kGreenRgb}, {0.3f, kRedRgb}, {0.1f, kGreenRgb}, {0.1f, kBlueRgb}, {0.1f, kRedRgb}};
    for (const Step& step : steps) {
        node->update(step.seconds);
        SCOPED_TRACE(node->getCurrent()->getTrackTime());
        EXPECT_EQ(pixelAt(frame().get(), 100, 100), step.expected);
    }
}

} // namespace
