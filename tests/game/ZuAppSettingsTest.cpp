// The outline helper drawn for real on the headless renderer, and the state
// it must hand back untouched.
#include "Classes/ZuAppSettings.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/FontCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

using namespace engine;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Rows are counted upward from the bottom, as the engine's coordinates are, while the surface
// stores its top row first: in a surface 240 high, y = 0 reads stored row 239. A place outside the
// surface gives -1 in each channel, which is neither stroke nor letter, so callers may step past
// the edge and see background.
Rgb pixelAt(const SDL_Surface* s, int x, int y) {
    const int row = s->h - 1 - y;
    if (x < 0 || row < 0 || x >= s->w || row >= s->h) return {-1, -1, -1};
    std::uint32_t value = 0;
    // Only the pixel's own bytes are copied, into a value that starts at zero. A plain 32-bit read
    // would run into the next pixel in formats with fewer than four bytes.
    std::memcpy(&value, static_cast<const std::uint8_t*>(s->pixels) + row * s->pitch + x * s->format->BytesPerPixel,
                static_cast<size_t>(s->format->BytesPerPixel));
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

// The limits leave room for slight blending, yet no colour passes both tests. A half-blended edge
// pixel between red and green passes neither, so the checks look a few pixels away from an edge
// and not right at it.
bool isStroke(Rgb c) { return c.g > 200 && c.r < 60 && c.b < 60; }
bool isLetter(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }

// Across row y: the stroke `near` pixels out from the letter on both sides,
// neither stroke nor letter `far` out.
void expectStrokeAcross(const SDL_Surface* s, int y, int near, int far);

// The first and last column of row y that show the letter; -1, -1 when none does.
std::pair<int, int> letterSpan(const SDL_Surface* s, int y) {
    int first = -1, last = -1;
    for (int x = 0; x < s->w; ++x) {
        if (isLetter(pixelAt(s, x, y))) {
            if (first < 0) first = x;
            last = x;
        }
    }
    return {first, last};
}

// Measures from the outermost letter pixels of the row, so gaps inside a letter do not matter.
// With a letter from column 150 to 170, near 2 and far 12, it reads columns 148 and 172 for the
// stroke, then 138 and 182 for the background.
void expectStrokeAcross(const SDL_Surface* s, int y, int near, int far) {
    const auto [left, right] = letterSpan(s, y);
    // Fails both for a row without the letter (-1) and for a letter touching column 0, where no
    // stroke could show on the left. The assertion leaves only this helper; the calling test goes
    // on.
    ASSERT_GT(left, 0) << "the letter is drawn";
    EXPECT_TRUE(isStroke(pixelAt(s, left - near, y)));
    EXPECT_TRUE(isStroke(pixelAt(s, right + near, y)));
    const Rgb farLeft = pixelAt(s, left - far, y);
    const Rgb farRight = pixelAt(s, right + far, y);
    EXPECT_FALSE(isStroke(farLeft) || isLetter(farLeft)) << "the stroke is only a few points wide";
    EXPECT_FALSE(isStroke(farRight) || isLetter(farRight));
}

// Gives each test a software-drawn window of fixed size and a root node outside any scene. The
// tests build a label, ask for its outline, and either compare numbers or draw both through
// frame() and read the pixels.
class Outline : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 240;

    void SetUp() override {
        // Must be set before SDL_Init, which picks the video driver; the dummy driver needs no
        // display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        setLogToStderr(false);
        renderer = SdlRenderer::createHeadless(kWidth, kHeight);
        ASSERT_TRUE(renderer);
        Director::get().setWinSize({kWidth, kHeight});
        // The director gets a bare pointer; the fixture stays the owner, so the renderer must
        // outlive the director's use of it.
        Director::get().setRenderer(renderer.get());
        root = Node::create();
    }

    // Nodes, the director and the caches go before the renderer, since they may still refer to it
    // or to textures made with it. SDL itself is shut down last.
    void TearDown() override {
        root.reset();
        ZuAppSettings::releaseInstance();
        Director::purge();
        TextureCache::releaseInstance();
        FontCache::releaseInstance();
        renderer.reset();
        FileUtils::releaseInstance();
        SDL_Quit();
    }

    // Draws root's children in the order they were added, so an outline added before its label
    // lies beneath it. The identity transform makes node positions equal to the pixel positions
    // that pixelAt takes, and the black background counts as neither stroke nor letter.
    SurfacePtr frame() {
        renderer->clear(colors::Black);
        root->visit(*renderer, Affine::identity());
        renderer->present();
        return renderer->readPixels();
    }

    std::unique_ptr<SdlRenderer> renderer;
    Ref<Node> root;
};

TEST_F(Outline, TextureSizeIsTheWholePartOfTheScaledContentAndStroke) {
    struct Case {
        const char* name;
        float scale;
        Size content;
        float stroke;
        Size expected; // whole-number part of (w + 2s) x (h + 2s)
    };
    // The content size is multiplied by the scale before the stroke is added on both sides, and
    // the stroke itself is not scaled. First case: 100 * 2 + 2 * 3 = 206 by 40 * 2 + 6 = 86. Last
    // case: 33.3 * 1.5 + 5 = 54.95, cut to 54, and 10.1 * 1.5 + 5 = 20.15, cut to 20.
    const Case cases[] = {
        {"scale 2, whole sizes", 2, {100, 40}, 3, {206, 86}},
        {"fractions are cut, not rounded", 1, {100.6f, 40.6f}, 3, {106, 46}},
        {"a fractional scale and stroke", 1.5f, {33.3f, 10.1f}, 2.5f, {54, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = Label::create("Ab", "Arial", 32);
        ASSERT_TRUE(label);
        label->setScale(c.scale);
        // Replaces the size measured from the text, so the expected numbers do not depend on the
        // font.
        label->setContentSize(c.content);
        auto texture = ZuAppSettings::createStrokeForSprite(label, c.stroke, colors::White, 255);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->getContentSize(), c.expected);
    }
}

TEST_F(Outline, AnOutlineLargerThanTheScreenIsDrawnSmallerAndShownAtItsSize) {
    // A letter taller than the window, as a thin window's font size makes it.
    auto label = Label::create("H", "Arial", 400);
    ASSERT_TRUE(label);
    label->setColor(colors::Red);
    label->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    const float stroke = 6;
    const Size size = label->getContentSize();
    auto outline = ZuAppSettings::createStrokeForSprite(label, stroke, colors::Green, 255);
    ASSERT_TRUE(outline);
    const Size drawn = outline->getContentSize();
    // The limit is on the area, 320 * 240 = 76800 pixels, not on each side by itself.
    EXPECT_LE(static_cast<double>(drawn.width) * drawn.height, static_cast<double>(kWidth) * kHeight)
        << "no more pixels than the screen";
    // The texture's own scale must make up for the smaller drawing: drawn width times scale comes
    // back to the letter's width plus 12. The tolerance of 2 covers the cut to whole pixels, which
    // the scale enlarges.
    EXPECT_NEAR(drawn.width * outline->getScaleX(), size.width + 2 * stroke, 2.0f) << "shown at the full size";
    EXPECT_NEAR(drawn.height * outline->getScaleY(), size.height + 2 * stroke, 2.0f);
    EXPECT_EQ(label->getScaleX(), 1.0f) << "the letter's own scale is handed back";
    EXPECT_EQ(label->getScaleY(), 1.0f);

    // Across the middle row the stroke still lies on both sides of the stem.
    root->addChild(outline);
    root->addChild(label);
    auto pixels = frame();
    ASSERT_TRUE(pixels);
    // With a stroke of 6, 3 pixels out is the middle of the stroke and 16 is well past it.
    expectStrokeAcross(pixels.get(), kHeight / 2, 3, 16);
}

TEST_F(Outline, OutlineSitsWhereTheSpriteIsForAnyAnchor) {
    const Vec2 anchors[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {0.25f, 0.75f}, {1, 0}};
    for (const Vec2 anchor : anchors) {
        SCOPED_TRACE(testing::Message() << "anchor " << anchor.x << ", " << anchor.y);
        auto label = Label::create("Ab", "Arial", 32);
        ASSERT_TRUE(label);
        label->setScale(2);
        label->setContentSize({100, 40});
        label->setAnchorPoint(anchor);
        label->setPosition(40, 50);
        auto texture = ZuAppSettings::createStrokeForSprite(label, 3, colors::White, 255);
        ASSERT_TRUE(texture);
        // The texture (anchored at its centre) is moved by o = (w ax - w/2, h ay - h/2).
        const float w = 100 * 2, h = 40 * 2;
        // Worked for anchor (0.25, 0.75) with w = 200 and h = 80: the offset is (50 - 100, 60 -
        // 40) = (-50, 20), so the outline belongs at (90, 30), the middle of the sprite's box. A
        // centred anchor gives no offset.
        const Vec2 offset(w * anchor.x - 0.5f * w, h * anchor.y - 0.5f * h);
        EXPECT_EQ(texture->getPosition(), Vec2(40, 50) - offset);
        EXPECT_EQ(label->getPosition(), (Vec2{40, 50})) << "the sprite is left where it was";
    }
}

TEST_F(Outline, SpriteStateIsRestored) {
    for (const bool visible : {true, false}) {
        auto label = Label::create("Ab", "Arial", 32);
        ASSERT_TRUE(label);
        // Position, colour, opacity and blending all get unusual values, so a helper that put back
        // defaults in place of the saved values would be caught. The hidden label must still yield
        // an outline and stay hidden.
        const BlendFunc additive{BlendFactor::SrcAlpha, BlendFactor::One};
        label->setPosition(40, 50);
        label->setColor({10, 20, 30});
        label->setOpacity(77);
        label->setBlendFunc(additive);
        label->setVisible(visible);
        auto texture = ZuAppSettings::createStrokeForSprite(label, 4, colors::Green, 200);
        ASSERT_TRUE(texture);
        EXPECT_EQ(label->getPosition(), (Vec2{40, 50})) << visible;
        EXPECT_EQ(label->getColor(), (Color3B{10, 20, 30})) << visible;
        EXPECT_EQ(label->getOpacity(), 77) << visible;
        EXPECT_EQ(label->getBlendFunc(), additive) << visible;
        EXPECT_EQ(label->isVisible(), visible);
        // Centred anchor: the outline sits where the label is.
        EXPECT_EQ(texture->getPosition(), (Vec2{40, 50})) << visible;
    }
}

TEST_F(Outline, StrokeSurroundsTheGlyphsForAnyAnchor) {
    const Vec2 anchors[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {0.2f, 0.9f}};
    for (const Vec2 anchor : anchors) {
        SCOPED_TRACE(testing::Message() << "anchor " << anchor.x << ", " << anchor.y);
        // Takes away the previous anchor's letter and outline, which would otherwise be drawn into
        // this frame as well.
        root->removeAllChildren();
        auto label = Label::create("I", "Arial", 120);
        ASSERT_TRUE(label);
        label->setColor(colors::Red);
        label->setAnchorPoint(anchor);
        // The letter's box, wherever the anchor is, around the same middle.
        const Size size = label->getContentSize();
        // Shifts the position by the anchor's distance from the centre, so the box's middle stays
        // at (160, 120) for each anchor. With anchor (1, 1) the label is placed half its size
        // further right and up.
        label->setPosition(kWidth / 2.0f + (anchor.x - 0.5f) * size.width, kHeight / 2.0f + (anchor.y - 0.5f) * size.height);
        auto stroke = ZuAppSettings::createStrokeForSprite(label, 4, colors::Green, 255);
        ASSERT_TRUE(stroke);
        root->addChild(stroke);
        root->addChild(label);
        auto pixels = frame();
        ASSERT_TRUE(pixels);

        // Across the middle row: background, stroke, the letter's stem, stroke, background.
        const int y = kHeight / 2;
        expectStrokeAcross(pixels.get(), y, 2, 12);
        const auto [stemLeft, stemRight] = letterSpan(pixels.get(), y);

        // Above and below the stem too.
        int top = -1, bottom = -1;
        // The column through the middle of the stem, away from its blended side edges.
        const int x = (stemLeft + stemRight) / 2;
        for (int row = 0; row < kHeight; ++row) {
            if (isLetter(pixelAt(pixels.get(), x, row))) {
                // Rows run from the bottom up, so the first hit is the lowest letter row and the
                // last hit the highest.
                if (bottom < 0) bottom = row;
                top = row;
            }
        }
        // Two pixels out is halfway into the stroke of 4; twelve is clear of it.
        EXPECT_TRUE(isStroke(pixelAt(pixels.get(), x, top + 2)));
        EXPECT_TRUE(isStroke(pixelAt(pixels.get(), x, bottom - 2)));
        const Rgb farAbove = pixelAt(pixels.get(), x, top + 12);
        EXPECT_FALSE(isStroke(farAbove) || isLetter(farAbove));
    }
}

} // namespace
