// The atlas reader: both header styles read by field name into the same
// regions, with the defaults and texture coordinates they imply.
#include "SkeletonTestSupport.h"

namespace {

using namespace skeletontest;

// Reads atlas text straight from memory, so these tests need neither files nor pictures.
class AtlasText : public SkeletonTest {
protected:
    Ref<Atlas> parse(const std::string& text) {
        SkeletonLoadLog log("test.atlas");
        Ref<Atlas> atlas = AtlasReader::parse(text, log);
        // Tests see an atlas after both steps, parse and finish. A text that was refused skips the
        // second and comes back null.
        if (atlas) atlas->finish(log);
        return atlas;
    }
};

// The same two pages in the fixed-order style of older exports...
const char* kOldStyle = "\n"
                        "one.png\n"
                        "size: 128,64\n"
                        "format: RGBA8888\n"
                        "filter: Linear,Linear\n"
                        "repeat: none\n"
                        "plain\n"
                        "  rotate: false\n"
                        "  xy: 4, 8\n"
                        "  size: 16, 32\n"
                        "  orig: 16, 32\n"
                        "  offset: 0, 0\n"
                        "  index: -1\n"
                        "turned\n"
                        "  rotate: true\n"
                        "  xy: 32, 0\n"
                        "  size: 20, 10\n"
                        "  orig: 24, 14\n"
                        "  offset: 1, 3\n"
                        "  index: 2\n"
                        "\n"
                        "two.png\n"
                        "size: 32,32\n"
                        "format: RGBA8888\n"
                        "filter: Nearest,Nearest\n"
                        "repeat: xy\n"
                        "small\n"
                        "  rotate: false\n"
                        "  xy: 0, 0\n"
                        "  size: 8, 8\n"
                        "  orig: 8, 8\n"
                        "  offset: 0, 0\n"
                        "  index: -1\n";

// ...and in the newer style: optional fields in any order, Windows line ends.
const char* kNewStyle = "one.png\r\n"
                        "\tsize: 128, 64\r\n"
                        "\tfilter: Linear, Linear\r\n"
                        "\tpma: true\r\n"
                        "plain\r\n"
                        "\tbounds: 4, 8, 16, 32\r\n"
                        "turned\r\n"
                        "\tindex: 2\r\n"
                        "\trotate: 90\r\n"
                        "\toffsets: 1, 3, 24, 14\r\n"
                        "\tbounds: 32, 0, 20, 10\r\n"
                        "\tsplit: 1, 2, 3, 4\r\n"
                        "\r\n"
                        "two.png\r\n"
                        "\tsize: 32, 32\r\n"
                        "small\r\n"
                        "\tbounds: 0, 0, 8, 8\r\n";

TEST_F(AtlasText, BothHeaderStylesGiveTheSameRegions) {
    for (const char* text : {kOldStyle, kNewStyle}) {
        // The loop hands out the same pointers, so comparing addresses is enough to tell which
        // text is being read.
        SCOPED_TRACE(text == kOldStyle ? "old style" : "new style");
        Ref<Atlas> atlas = parse(text);
        ASSERT_TRUE(atlas) << allLines();
        ASSERT_EQ(atlas->pages.size(), 2u);
        EXPECT_EQ(atlas->pages[0].name, "one.png");
        EXPECT_EQ(atlas->pages[0].width, 128);
        EXPECT_EQ(atlas->pages[0].height, 64);
        EXPECT_EQ(atlas->pages[1].name, "two.png");
        EXPECT_EQ(atlas->pages[1].width, 32);
        ASSERT_EQ(atlas->regions.size(), 3u);

        const AtlasRegion* plain = atlas->findRegion("plain");
        ASSERT_TRUE(plain);
        EXPECT_EQ(plain->page, 0);
        EXPECT_EQ(plain->x, 4);
        EXPECT_EQ(plain->y, 8);
        EXPECT_EQ(plain->width, 16);
        EXPECT_EQ(plain->height, 32);
        // The original size defaults to the packed one, the offsets to 0.
        EXPECT_EQ(plain->originalWidth, 16);
        EXPECT_EQ(plain->originalHeight, 32);
        EXPECT_FALSE(plain->rotated);
        // The packed rectangle divided by the page size: it starts at 4, 8 and is 16 by 32, so it
        // ends at 20, 40 on a page of 128 by 64.
        EXPECT_FLOAT_EQ(plain->u, 4 / 128.0f);
        EXPECT_FLOAT_EQ(plain->v, 8 / 64.0f);
        EXPECT_FLOAT_EQ(plain->u2, 20 / 128.0f);
        EXPECT_FLOAT_EQ(plain->v2, 40 / 64.0f);

        // In the new style this region's rotate and offsets come before its bounds, so the result
        // must not depend on the order of the fields.
        const AtlasRegion* turned = atlas->findRegion("turned");
        ASSERT_TRUE(turned);
        // The old style says "rotate: true" and the new one "rotate: 90"; both mean the same
        // quarter turn.
        EXPECT_TRUE(turned->rotated);
        EXPECT_EQ(turned->index, 2);
        EXPECT_EQ(turned->offsetX, 1);
        EXPECT_EQ(turned->offsetY, 3);
        // The old text gives this size in its own orig field, while the new one packs it behind
        // the two offsets in offsets: 1, 3, 24, 14.
        EXPECT_EQ(turned->originalWidth, 24);
        EXPECT_EQ(turned->originalHeight, 14);
        // Turned, it fills height x width on the page.
        EXPECT_FLOAT_EQ(turned->u2, (32 + 10) / 128.0f);
        // The region is 20 wide and 10 high but lies turned, so on the page it runs 10 across and
        // 20 down from its corner at 32, 0.
        EXPECT_FLOAT_EQ(turned->v2, 20 / 64.0f);

        const AtlasRegion* small = atlas->findRegion("small");
        ASSERT_TRUE(small);
        EXPECT_EQ(small->page, 1);
        // 8 divided by 32, the width of the second page. Using the first page's 128 would give
        // 0.0625.
        EXPECT_FLOAT_EQ(small->u2, 0.25f);
    }
    // Checked after both rounds, so it covers both texts. The split field in the new style, which
    // no check above reads, must pass without a log line as well.
    EXPECT_TRUE(logLines().empty()) << allLines();
}

TEST_F(AtlasText, OnlyTheNewStylesPmaFlagMarksAPagePremultiplied) {
    // The old text has no pma line, so its page keeps the default.
    EXPECT_FALSE(parse(kOldStyle)->pages[0].premultiplied);
    Ref<Atlas> atlas = parse(kNewStyle);
    EXPECT_TRUE(atlas->pages[0].premultiplied);
    // The second page does not carry the flag itself, and it must not inherit it from the page
    // before.
    EXPECT_FALSE(atlas->pages[1].premultiplied);
}

TEST_F(AtlasText, ABadFieldSkipsItsRegionOnly) {
    struct Case {
        const char* name;
        const char* field;
        const char* logFragment;
    };
    // The last row is a well-formed number that would fit an int; it is refused for its size
    // alone.
    const Case cases[] = {
        {"a number that is no number", "  xy: 4, eight\n", "region 'bad' has a bad 'xy'"},
        {"too few numbers", "  bounds: 4, 8, 16\n", "region 'bad' has a bad 'bounds'"},
        {"an odd turn", "  rotate: 45\n", "region 'bad' has a bad 'rotate'"},
        {"a number beyond any page", "  xy: 4, 99999999\n", "region 'bad' has a bad 'xy'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first and last rows expect the same log fragment, so a line left over from an
        // earlier case could make a later one pass.
        forgetLog();
        // The bad region already has valid bounds, which makes the added field its only fault. The
        // good region follows it, so finding that one shows that reading picks up again at the
        // next name.
        Ref<Atlas> atlas = parse(std::string("p.png\nsize: 64, 64\nbad\n  bounds: 0, 0, 4, 4\n") + c.field +
                                 "good\n  bounds: 8, 8, 4, 4\n");
        ASSERT_TRUE(atlas);
        EXPECT_FALSE(atlas->findRegion("bad"));
        EXPECT_TRUE(atlas->findRegion("good"));
        EXPECT_TRUE(logged({"test.atlas", c.logFragment, "region skipped"})) << allLines();
    }
}

} // namespace
