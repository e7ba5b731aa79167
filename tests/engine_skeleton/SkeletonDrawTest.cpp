// Skeletons drawn on the headless software renderer, checked pixel by pixel:
// upright, trimmed and page-turned regions (that renderer turns an upright
// two-triangle rectangle into a plain copy, which would lose the turn),
// mirroring, premultiplied pages, additive slots, the node's tint and the
// batching of slots that share a page and a blend.
#include "SkeletonTestSupport.h"
#include "tests/desktop/DesktopTestSupport.h"

#include "engine/render/SdlRenderer.h"

namespace {

using namespace skeletontest;
using desktoptest::near;
using desktoptest::pixelAt;
using desktoptest::Rgb;

constexpr std::uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff;
constexpr Rgb kRedRgb{255, 0, 0}, kGreenRgb{0, 255, 0}, kBlueRgb{0, 0, 255}, kWhiteRgb{255, 255, 255};
constexpr Color3B kGrey{100, 100, 100};
constexpr Rgb kGreyRgb{100, 100, 100};

// A 16 x 8 picture: red, green / blue, white quadrants (top row first).
std::uint32_t quadrant(int x, int y) { return y < 4 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite); }

// Skeleton units are drawn at twice their size: each bone's place in the
// window is twice its (x, y).
const char* kJson = R"({"skeleton": {"spine": "4.2.43"},
  "bones": [{"name": "root"}, {"name": "a", "parent": "root", "x": 25, "y": 25},
    {"name": "b", "parent": "root", "x": 75, "y": 25}, {"name": "c", "parent": "root", "x": 25, "y": 75},
    {"name": "d", "parent": "root", "x": 75, "y": 75}, {"name": "e", "parent": "root", "x": 50, "y": 50}],
  "slots": [{"name": "plain", "bone": "a", "attachment": "quads"}, {"name": "turned", "bone": "b", "attachment": "turned"},
    {"name": "trim", "bone": "c", "attachment": "trim"}, {"name": "pma", "bone": "d", "attachment": "half"},
    {"name": "glow", "bone": "e", "attachment": "blue", "blend": "additive"}],
  "skins": [{"name": "default", "attachments": {
    "plain": {"quads": {"width": 16, "height": 8}}, "turned": {"turned": {"width": 16, "height": 8}},
    "trim": {"trim": {"width": 16, "height": 16}}, "pma": {"half": {"width": 8, "height": 8}},
    "glow": {"blue": {"width": 4, "height": 4}}}}]})";

// Page one: the quadrants upright at (0, 0) and turned a quarter at (16, 0)
// (filling 8 x 16), a 16 x 16 picture trimmed to its 8 x 8 yellow middle at
// (32, 0), 4 from its left and 2 from its bottom, and blue at (48, 0).
// Page two, premultiplied: half-transparent red.
const char* kAtlas = "straight.png\nsize: 64, 32\n"
                     "quads\n  bounds: 0, 0, 16, 8\n"
                     "turned\n  bounds: 16, 0, 16, 8\n  rotate: 90\n"
                     "trim\n  bounds: 32, 0, 8, 8\n  offsets: 4, 2, 16, 16\n"
                     "blue\n  bounds: 48, 0, 4, 4\n"
                     "\nmultiplied.png\nsize: 8, 8\npma: true\n"
                     "half\n  bounds: 0, 0, 8, 8\n";

class SkeletonDraw : public HeadlessDrawTest {
protected:
    void SetUp() override {
        HeadlessDrawTest::SetUp();
        desktoptest::writePng(root / "s/straight.png", 64, 32, [](int x, int y) -> std::uint32_t {
            if (y < 8 && x < 16) return quadrant(x, y);
            // Turned a quarter counter-clockwise: the picture's top edge is the box's left edge.
            if (y < 16 && x >= 16 && x < 24) return quadrant(15 - y, x - 16);
            if (y < 8 && x >= 32 && x < 40) return 0xffffff00;
            if (y < 4 && x >= 48 && x < 52) return kBlue;
            return 0;
        });
        // Red at alpha 128, stored premultiplied.
        desktoptest::writeSolidPng(root / "s/multiplied.png", 8, 8, 0x80800000);
        writeFile("s/skeleton.json", kJson);
        writeFile("s/skeleton.atlas", kAtlas);
        node = SkeletonNode::create("s/skeleton.json", "s/skeleton.atlas", 1);
        ASSERT_TRUE(node) << allLines();
        node->setScale(2);
    }

    SurfacePtr frame() { return HeadlessDrawTest::frame(kGrey); }
    // The four quadrants of a 16 x 8 region drawn twice its size around centre.
    static void expectQuadrants(const SDL_Surface* s, Vec2 centre, Rgb tl, Rgb tr, Rgb bl, Rgb br) {
        EXPECT_EQ(pixelAt(s, centre.x - 8, centre.y + 4), tl) << "top left";
        EXPECT_EQ(pixelAt(s, centre.x + 8, centre.y + 4), tr) << "top right";
        EXPECT_EQ(pixelAt(s, centre.x - 8, centre.y - 4), bl) << "bottom left";
        EXPECT_EQ(pixelAt(s, centre.x + 8, centre.y - 4), br) << "bottom right";
    }

};

TEST_F(SkeletonDraw, UprightAndPageTurnedRegionsShowTheirPictureTheRightWayUp) {
    SurfacePtr s = frame();
    ASSERT_TRUE(s);
    {
        SCOPED_TRACE("upright on the page");
        expectQuadrants(s.get(), {50, 50}, kRedRgb, kGreenRgb, kBlueRgb, kWhiteRgb);
    }
    {
        SCOPED_TRACE("turned on the page, shown upright");
        expectQuadrants(s.get(), {150, 50}, kRedRgb, kGreenRgb, kBlueRgb, kWhiteRgb);
    }
}

TEST_F(SkeletonDraw, ATrimmedRegionDrawsOnlyItsPixelsWhereTheOriginalHadThem) {
    SurfacePtr s = frame();
    // The original 16 x 16 is 32 x 32 around (50, 150); its 8 x 8 pixels,
    // 4 from the left and 2 from the bottom, cover x 42..58 and y 138..154.
    const Rgb yellow{255, 255, 0};
    EXPECT_EQ(pixelAt(s.get(), 50, 146), yellow);
    EXPECT_EQ(pixelAt(s.get(), 43, 139), yellow);
    EXPECT_EQ(pixelAt(s.get(), 57, 153), yellow);
    EXPECT_EQ(pixelAt(s.get(), 50, 160), kGreyRgb) << "above the packed pixels";
    EXPECT_EQ(pixelAt(s.get(), 38, 146), kGreyRgb) << "left of them";
    EXPECT_EQ(pixelAt(s.get(), 50, 136), kGreyRgb) << "below them";
}

TEST_F(SkeletonDraw, AMirroredNodeShowsEveryRegionMirrored) {
    node->setScaleX(-2);
    node->setPositionX(kSide);
    SurfacePtr s = frame();
    {
        SCOPED_TRACE("upright on the page");
        expectQuadrants(s.get(), {150, 50}, kGreenRgb, kRedRgb, kWhiteRgb, kBlueRgb);
    }
    {
        SCOPED_TRACE("turned on the page");
        expectQuadrants(s.get(), {50, 50}, kGreenRgb, kRedRgb, kWhiteRgb, kBlueRgb);
    }
}

TEST_F(SkeletonDraw, PremultipliedPagesAndAdditiveSlotsBlendAsStraightAlphaWould) {
    SurfacePtr s = frame();
    // Red at alpha 128 over grey: half of each.
    const float a = 128 / 255.0f;
    const Rgb blended{static_cast<int>(255 * a + 100 * (1 - a)), static_cast<int>(100 * (1 - a)),
                      static_cast<int>(100 * (1 - a))};
    EXPECT_TRUE(near(pixelAt(s.get(), 150, 150), blended, 3)) << pixelAt(s.get(), 150, 150) << " against " << blended;
    // Additive blue adds to the grey.
    EXPECT_EQ(pixelAt(s.get(), 100, 100), (Rgb{100, 100, 255}));
}

TEST_F(SkeletonDraw, TheNodesColourAndOpacityTintEveryPart) {
    node->setColor({0, 255, 255});
    SurfacePtr tinted = frame();
    expectQuadrants(tinted.get(), {50, 50}, {0, 0, 0}, kGreenRgb, kBlueRgb, {0, 255, 255});
    node->setOpacity(0);
    SurfacePtr hidden = frame();
    EXPECT_EQ(pixelAt(hidden.get(), 50 - 8, 54), kGreyRgb);
    EXPECT_EQ(pixelAt(hidden.get(), 100, 100), kGreyRgb);
}

TEST_F(SkeletonDraw, AnUprightMeshOffWholePixelsShowsNoSeamsBetweenItsCells) {
    // Three by two cells over the solid blue region, listed from the top
    // row, with edges between pixels. The software renderer would draw each
    // cell as a copy snapped to whole pixels, its size rounded down: a line
    // of background between cells.
    writeFile("s/grid.json", R"({"skeleton": {"spine": "4.2.43"}, "bones": [{"name": "root"}],
      "slots": [{"name": "g", "bone": "root", "attachment": "blue"}],
      "skins": [{"name": "default", "attachments": {"g": {"blue": {"type": "mesh",
        "uvs": [0, 0, 0.3333, 0, 0.6667, 0, 1, 0, 0, 0.5, 0.3333, 0.5, 0.6667, 0.5, 1, 0.5, 0, 1, 0.3333, 1, 0.6667, 1, 1, 1],
        "vertices": [0, 20.8, 13.0667, 20.8, 26.1333, 20.8, 39.2, 20.8, 0, 10.4, 13.0667, 10.4, 26.1333, 10.4, 39.2, 10.4,
                     0, 0, 13.0667, 0, 26.1333, 0, 39.2, 0],
        "triangles": [0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6,
                      4, 5, 9, 4, 9, 8, 5, 6, 10, 5, 10, 9, 6, 7, 11, 6, 11, 10]}}}}]})");
    Ref<SkeletonNode> grid = SkeletonNode::create("s/grid.json", "s/skeleton.atlas", 1);
    ASSERT_TRUE(grid) << allLines();
    grid->setPosition(20.6f, 29.2f);
    grid->setScale(1.5f);
    node = grid;
    SurfacePtr s = frame();
    // The mesh covers x 20.6 to 79.4 and y 29.2 to 60.4; a pixel in from its outline.
    for (int x = 22; x < 79; ++x) {
        for (int y = 31; y < 60; ++y) {
            ASSERT_EQ(pixelAt(s.get(), static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), kBlueRgb)
                << "at " << x << ", " << y;
        }
    }
}

TEST_F(SkeletonDraw, SlotsInARowThatSharePageAndBlendGoInOneCall) {
    frame();
    // Three on the straight page, the premultiplied one, the additive one.
    EXPECT_EQ(node->getLastBatchCount(), 3);
}

} // namespace
