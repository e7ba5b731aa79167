// Headless drawing through the SDL renderer: sprites with their transforms,
// labels with shadows, render textures and clipping, checked pixel by pixel
// where the result is certain.
#include "DesktopTestSupport.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/render/FontCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <optional>

namespace {

using namespace engine;
using desktoptest::near;
using desktoptest::pixelAt;
using desktoptest::Rgb;

// These are ARGB words for writing picture files, with alpha in the top byte. The Rgb constants
// below are for comparing pixels read back, which carry no alpha.
constexpr std::uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff;
constexpr Rgb kBlackRgb{0, 0, 0}, kWhiteRgb{255, 255, 255}, kRedRgb{255, 0, 0}, kGreenRgb{0, 255, 0},
    kBlueRgb{0, 0, 255};

// A test hangs nodes under root, and frame() clears the window, visits the tree, presents it and
// reads the pixels back. No scene or main loop takes part unless a test starts one. The Director
// gets the same renderer and window size, for code that asks it instead of being handed a
// renderer.
class HeadlessRender : public ::testing::Test {
public:
    // Public because sdlOwnCopy, outside the fixture, makes its comparison surface in the same
    // size.
    static constexpr int kWidth = 200, kHeight = 150;

protected:

    void SetUp() override {
        // Must come before SDL_Init, which chooses the video driver; the dummy one needs no
        // display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        dir = desktoptest::makeTempDir("render");
        ASSERT_FALSE(dir.empty());
        FileUtils::get().setContentRoot(dir.string());
        // 20 x 20: green left half, blue right half.
        desktoptest::writePng(dir / "halves.png", 20, 20, [](int x, int) { return x < 10 ? kGreen : kBlue; });
        // 30 x 10: red, green and blue thirds.
        desktoptest::writePng(dir / "strip.png", 30, 10,
                              [](int x, int) { return x < 10 ? kRed : x < 20 ? kGreen : kBlue; });
        desktoptest::writeSolidPng(dir / "white.png", 10, 10, kWhite);
        desktoptest::writeSolidPng(dir / "red.png", 20, 20, kRed);
        renderer = SdlRenderer::createHeadless(kWidth, kHeight);
        ASSERT_TRUE(renderer);
        // Equal to the renderer's size, so one scene point is one window pixel and the tests can
        // use the same numbers for both.
        Director::get().setWinSize({kWidth, kHeight});
        Director::get().setRenderer(renderer.get());
        root = Node::create();
    }

    // The order matters. The nodes, the Director and the caches let go of their textures while the
    // renderer still exists, and the renderer is destroyed while SDL is still running.
    void TearDown() override {
        root.reset();
        Director::purge();
        TextureCache::releaseInstance();
        FontCache::releaseInstance();
        renderer.reset();
        FileUtils::releaseInstance();
        SDL_Quit();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // Draws the tree onto a cleared window and reads it back.
    SurfacePtr frame(Color3B background = colors::Black) {
        renderer->clear(background);
        root->visit(*renderer, Affine::identity());
        renderer->present();
        return renderer->readPixels();
    }

    // Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
    // returns one. A picture that fails to load is reported here and comes back as null, without
    // being added to the tree.
    Ref<Sprite> add(const std::string& path, Vec2 at) {
        Ref<Sprite> s = Sprite::create(path);
        EXPECT_TRUE(s) << path;
        if (!s) return s;
        s->setPosition(at);
        root->addChild(s);
        return s;
    }

    // A white sprite over the whole window, so dark shadows show.
    void whiteBackground() {
        // The picture is 10 x 10, so the scales 20 and 15 make it 200 x 150. The z order of -10
        // puts it beneath the labels, whether they are added before or after it.
        Ref<Sprite> bg = add("white.png", {kWidth / 2.0f, kHeight / 2.0f});
        bg->setScaleX(kWidth / 10.0f);
        bg->setScaleY(kHeight / 10.0f);
        bg->setLocalZOrder(-10);
    }

    std::filesystem::path dir;
    std::unique_ptr<SdlRenderer> renderer;
    Ref<Node> root;
};

// The bounding box (in scene points) of the pixels that match a colour.
std::optional<Rect> boxOf(const SDL_Surface* s, Rgb colour, int tol = 60) {
    // The bounds start inside out, so the first matching pixel sets all four. If none matches,
    // maxX is still -1 and the caller gets no box instead of a false one.
    int minX = s->w, maxX = -1, minY = s->h, maxY = -1;
    for (int row = 0; row < s->h; ++row) {
        for (int col = 0; col < s->w; ++col) {
            // Aims at the middle of the pixel, with y turned upwards: row 0 of a window 150 high
            // has y 149.5, which pixelAt cuts to 149 and turns back into row 0.
            const float x = static_cast<float>(col) + 0.5f, y = static_cast<float>(s->h - 1 - row) + 0.5f;
            if (!near(pixelAt(s, x, y), colour, tol)) continue;
            minX = std::min(minX, col);
            maxX = std::max(maxX, col);
            minY = std::min(minY, s->h - 1 - row);
            maxY = std::max(maxY, s->h - 1 - row);
        }
    }
    if (maxX < 0) return std::nullopt;
    // The bounds are the first and last matching pixels, both included, so columns 10 to 19 make a
    // width of 10.
    return Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                static_cast<float>(maxY - minY + 1));
}

TEST_F(HeadlessRender, SpritesAreDrawnWithTheirTransformAndWrittenToTheScreenshot) {
    add("halves.png", {40, 40});                         // as it is
    add("halves.png", {100, 40})->setScaleX(-1);         // mirrored
    add("halves.png", {160, 40})->setRotation(90);       // a quarter turn clockwise
    add("halves.png", {40, 128})->setRotation(45);
    add("halves.png", {100, 128})->setRotation(180);
    Ref<Sprite> stretched = add("halves.png", {40, 100}); // 40 x 10
    stretched->setScaleX(2);
    stretched->setScaleY(0.5f);
    // The rectangle picks the middle third of the strip. Green alone must show: red or blue would
    // mean the frame was off by a third.
    Ref<Sprite> middle = Sprite::create("strip.png", Rect(10, 0, 10, 10));
    ASSERT_TRUE(middle);
    middle->setPosition(100, 100);
    root->addChild(middle);
    Ref<Sprite> tinted = add("white.png", {160, 100});
    tinted->setColor({255, 0, 0});
    tinted->setOpacity(128);
    add("white.png", {160, 128})->setRotation(45); // the same picture, drawn another way, untinted

    // Drawn by hand instead of through frame(), because the result is to be read from the saved
    // file, which checks the screenshot's size, rows and colours too.
    renderer->clear();
    root->visit(*renderer, Affine::identity());
    renderer->present();
    const std::string shot = (dir / "shot.png").string();
    ASSERT_TRUE(renderer->saveScreenshot(shot));
    SurfacePtr file(IMG_Load(shot.c_str()));
    ASSERT_TRUE(file) << IMG_GetError();
    ASSERT_EQ(file->w, kWidth);
    ASSERT_EQ(file->h, kHeight);

    struct Case {
        const char* what;
        Vec2 at;
        Rgb expected;
    };
    // The points are chosen to tell a right transform from none. The stretched sprite covers x 20
    // to 60, so 24 and 56 would be empty if it had kept its 20 points. The corner point (49, 137)
    // lies 9 right and 9 up of its sprite's centre: inside the upright square, but outside the
    // turned one, which ends where the two distances add up to about 14.1.
    const Case cases[] = {
        {"plain, left half", {35, 40}, kGreenRgb},
        {"plain, right half", {45, 40}, kBlueRgb},
        {"plain, outside", {40, 55}, kBlackRgb},
        {"mirrored, left half", {95, 40}, kBlueRgb},
        {"mirrored, right half", {105, 40}, kGreenRgb},
        {"turned, top half", {160, 45}, kGreenRgb},
        {"turned, bottom half", {160, 35}, kBlueRgb},
        {"turned 45, upper left", {36, 132}, kGreenRgb},
        {"turned 45, lower right", {44, 124}, kBlueRgb},
        {"turned 45, its old corner is outside", {49, 137}, kBlackRgb},
        {"turned 180, left half", {95, 128}, kBlueRgb},
        {"turned 180, right half", {105, 128}, kGreenRgb},
        {"stretched, far left", {24, 100}, kGreenRgb},
        {"stretched, far right", {56, 100}, kBlueRgb},
        {"stretched, above its 10 points", {40, 107}, kBlackRgb},
        {"strip frame", {100, 100}, kGreenRgb},
        {"strip frame, left of it", {93, 100}, kBlackRgb},
        {"tinted at half opacity", {160, 100}, {128, 0, 0}},
        {"its untinted twin", {160, 128}, kWhiteRgb},
    };
    for (const Case& c : cases) {
        EXPECT_PRED3(near, pixelAt(file.get(), c.at.x, c.at.y), c.expected, 8) << c.what;
    }
    EXPECT_EQ(middle->getContentSize(), Size(10, 10));
}

TEST_F(HeadlessRender, PictureStaysAtItsOwnSizeWhenTheBoxWidens) {
    // The picture is 20 x 20 with its lower-left corner at (10, 10), so it ends at 30. The point
    // (40, 40) is inside the widened box, which reaches 70, but must stay black.
    Ref<Sprite> s = add("red.png", {10, 10});
    s->setAnchorPoint({0, 0});
    s->setContentSize({60, 60});
    SurfacePtr px = frame();
    EXPECT_PRED3(near, pixelAt(px.get(), 20, 20), kRedRgb, 8);
    EXPECT_PRED3(near, pixelAt(px.get(), 40, 40), kBlackRgb, 8);
    EXPECT_EQ(s->getBoundingBox(), Rect(10, 10, 60, 60));

    // A new picture keeps the place and the scale, and brings its own size.
    s->setScale(2);
    ASSERT_TRUE(s->setTexture("white.png"));
    EXPECT_EQ(s->getPosition(), Vec2(10, 10));
    EXPECT_EQ(s->getScaleX(), 2.0f);
    EXPECT_EQ(s->getContentSize(), Size(10, 10));
    EXPECT_EQ(s->getImagePath(), "white.png");
    // A failed load returns false and leaves the sprite with the picture it had.
    EXPECT_FALSE(s->setTexture("missing.png"));
    EXPECT_EQ(s->getImagePath(), "white.png");

    // A caption label widened after it was made keeps its text where it was.
    root->removeAllChildren();
    Ref<Label> caption = Label::create("Ab", "Arial", 40);
    // Anchored by its left edge, the box grows only to the right. If the text were centred anew in
    // a box 1.2 times as wide, it would move by a tenth of the old width and the two ink boxes
    // would differ.
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(20, 75);
    root->addChild(caption);
    // The surface returned by frame() lives until the end of this statement, which is long enough
    // because boxOf returns plain numbers.
    const auto before = boxOf(frame().get(), kWhiteRgb);
    const Size measured = caption->getContentSize();
    caption->setContentSize({measured.width * 1.2f, measured.height});
    const auto after = boxOf(frame().get(), kWhiteRgb);
    ASSERT_TRUE(before && after);
    EXPECT_EQ(*after, *before);
    EXPECT_FLOAT_EQ(caption->getBoundingBox().size.width, measured.width * 1.2f);
}

TEST_F(HeadlessRender, LabelTextIsTintedAndItsShadowLiesAtTheOffset) {
    whiteBackground();
    Ref<Label> hard = Label::create("I", "Arial", 80);
    hard->setColor({0, 0, 255});
    hard->enableShadow({20, 0}, 255, 0);
    hard->setPosition(50, 75);
    root->addChild(hard);
    Ref<Label> soft = Label::create("I", "Arial", 80);
    soft->setColor({0, 0, 255});
    soft->enableShadow({20, 0}, 255, 6);
    soft->setPosition(140, 75);
    root->addChild(soft);

    SurfacePtr px = frame();
    for (const Label* label : {hard.get(), soft.get()}) {
        // Find the stem of the I on the label's middle row.
        const float y = label->getPosition().y;
        // -1 means that no blue was found yet. The scan keeps the first and the last blue column,
        // and the stem's middle lies halfway between them, so the test does not depend on the
        // font's exact measures.
        float left = -1, right = -1;
        for (float x = label->getBoundingBox().minX(); x < label->getBoundingBox().maxX(); x += 1) {
            if (near(pixelAt(px.get(), x, y), kBlueRgb, 40)) {
                if (left < 0) left = x;
                right = x;
            }
        }
        ASSERT_GE(left, 0) << "no blue text at all";
        const float stem = (left + right) / 2;
        // Guards the measurement itself: if blue turned up in two distant places, the midpoint
        // would lie in neither and the checks below would mean nothing.
        EXPECT_LT(right - left, 20) << "the stem of an I is narrow";
        EXPECT_PRED3(near, pixelAt(px.get(), stem - 20, y), kWhiteRgb, 8) << "nothing left of the text";
        const Rgb shadow = pixelAt(px.get(), stem + 20, y);
        if (label == hard.get()) {
            EXPECT_PRED3(near, shadow, kBlackRgb, 8) << "a hard shadow is solid";
        } else {
            // Blurring mixes the stem's black with the white around it, so the middle must be
            // darker than the background without reaching full black.
            EXPECT_LT(shadow.r, 200) << "a blurred shadow is still dark at its middle";
            EXPECT_GT(shadow.r, 0) << "a blurred shadow is not solid";
        }
    }
}

TEST_F(HeadlessRender, LabelAlignsItsTextInsideItsDimensions) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float expectX, expectY; // where the text's middle lies, as fractions of the box
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0.1f, 0.7f},
        {TextHAlignment::Center, TextVAlignment::Center, 0.5f, 0.5f},
        {TextHAlignment::Right, TextVAlignment::Bottom, 0.9f, 0.3f},
    };
    for (const Case& c : cases) {
        root->removeAllChildren();
        Ref<Label> label = Label::create("I", "Arial", 30, Size(140, 120), c.h, c.v);
        label->setPosition(100, 75);
        root->addChild(label);
        EXPECT_EQ(label->getContentSize(), Size(140, 120));
        SurfacePtr px = frame();
        const auto text = boxOf(px.get(), kWhiteRgb);
        ASSERT_TRUE(text);
        const Rect box = label->getBoundingBox();
        // Worked for the centred case: the box is 140 wide around x 100, so it starts at 30, and
        // ink centred on 100 gives (100 - 30) / 140 = 0.5. Both fractions grow to the right and
        // upwards, so text at the top has the larger fy.
        const float fx = (text->midX() - box.minX()) / box.size.width;
        const float fy = (text->midY() - box.minY()) / box.size.height;
        SCOPED_TRACE(testing::Message() << "h " << static_cast<int>(c.h) << ", v " << static_cast<int>(c.v));
        EXPECT_NEAR(fx, c.expectX, 0.1f);
        if (c.v == TextVAlignment::Center) {
            EXPECT_NEAR(fy, c.expectY, 0.05f);
        } else if (c.v == TextVAlignment::Top) {
            // Top and bottom are bounded on one side only, since how far the ink lies from the
            // edge depends on the font's line height. The centred text must come within 0.05, or 6
            // of the 120 points.
            EXPECT_GT(fy, c.expectY);
        } else {
            EXPECT_LT(fy, c.expectY);
        }
    }
}

TEST_F(HeadlessRender, LabelMeasuresWrapsAndChangesItsText) {
    Ref<Label> one = Label::create("I", "Arial", 40);
    const Size oneSize = one->getContentSize();
    EXPECT_GT(oneSize.width, 0);
    EXPECT_GT(oneSize.height, 30);
    one->setString("III");
    EXPECT_GT(one->getContentSize().width, 2 * oneSize.width);
    // The height belongs to the font's line and not to the letters, so more text on one line
    // leaves it alone.
    EXPECT_EQ(one->getContentSize().height, oneSize.height);

    // A fixed width wraps at words; a free width keeps one line.
    const std::string words = "one two three four five six";
    Ref<Label> free = Label::create(words, "Arial", 20);
    // A height of 0 means that it is not fixed: the label keeps its width of 80 and grows
    // downwards by as many lines as the words need. More than 2.5 single heights shows that it
    // broke more than once.
    Ref<Label> wrapped = Label::create(words, "Arial", 20, Size(80, 0));
    EXPECT_GT(free->getContentSize().width, 80);
    EXPECT_EQ(wrapped->getContentSize().width, 80);
    EXPECT_GT(wrapped->getContentSize().height, 2.5f * free->getContentSize().height);

    // Letters beyond ASCII, a huge size, and an empty text all work.
    Ref<Label> accents = Label::create("ñé Ç", "Arial", 30);
    EXPECT_GT(accents->getContentSize().width, 30);
    Ref<Label> huge = Label::create("A", "Arial", 256);
    EXPECT_GT(huge->getContentSize().height, 256);
    ASSERT_TRUE(huge->getTexture());
    EXPECT_GT(huge->getTexture()->pixelWidth(), 150);
    Ref<Label> empty = Label::create("", "Arial", 30);
    EXPECT_EQ(empty->getContentSize().width, 0);
    EXPECT_GT(empty->getContentSize().height, 0) << "an empty label keeps a line's height";

    nlohmann::json d;
    // A label describes itself by its text and font; it has no picture file, so there must be no
    // "image" entry.
    accents->describe(d);
    EXPECT_EQ(d["type"], "Label");
    EXPECT_EQ(d["text"], "ñé Ç");
    EXPECT_EQ(d["font"], "Arial");
    EXPECT_EQ(d["fontSize"], 30.0);
    EXPECT_FALSE(d.contains("image"));
}

TEST_F(HeadlessRender, RenderTextureShowsWhatWasDrawnIntoItCentredOnItsPosition) {
    Ref<RenderTexture> rt = RenderTexture::create(40, 40);
    ASSERT_TRUE(rt->getTexture());
    Ref<Sprite> red = Sprite::create("red.png");
    red->setPosition(10, 10); // covers (0, 0)-(20, 20) of the texture
    Ref<Sprite> half = Sprite::create("white.png");
    half->setOpacity(128);
    half->setPosition(30, 30);
    Ref<Sprite> twice = Sprite::create("white.png");
    twice->setOpacity(128);
    twice->setPosition(30, 10);

    // From here to end(), the visits without arguments draw into the texture, in its own points
    // with the origin at its lower left.
    rt->begin();
    red->visit();
    half->visit();
    // Each pass covers about half of what is still uncovered: 128/255 is 0.502, and a second pass
    // leaves 0.498 x 0.498 = 0.248 open. About three quarters of white, or 191, must then show
    // over the black window.
    twice->visit();
    twice->visit();
    // A target inside a target: drawing returns to the outer one after end().
    Ref<RenderTexture> inner = RenderTexture::create(10, 10);
    // Begun while rt is still the target, so end() has to go back to rt and not to the window. The
    // inner texture is never shown; only the sprite drawn after it tells whether the return
    // worked.
    inner->begin();
    red->visit();
    inner->end();
    Ref<Sprite> late = Sprite::create("white.png");
    late->setPosition(10, 30);
    late->visit();
    rt->end();

    rt->setPosition(100, 75); // covers (80, 55)-(120, 95)
    root->addChild(rt);
    EXPECT_EQ(rt->getContentSize(), Size(40, 40));
    SurfacePtr px = frame();
    struct Case {
        const char* what;
        Vec2 at;
        Rgb expected;
    };
    // A texture point (x, y) appears at (80 + x, 55 + y), so the half white square centred on (30,
    // 30) is looked up at (110, 85). It must be 128: if the opacity were applied once when drawing
    // into the texture and again when showing it, about 64 would appear.
    const Case cases[] = {
        {"opaque red", {90, 65}, kRedRgb},
        {"half white blends over the window, not darker", {110, 85}, {128, 128, 128}},
        {"half white drawn twice covers three quarters", {110, 65}, {191, 191, 191}},
        {"drawn after a nested target ended", {90, 85}, kWhiteRgb},
        {"transparent where nothing was drawn", {100, 75}, kBlackRgb},
        {"outside", {78, 75}, kBlackRgb},
    };
    for (const Case& c : cases) EXPECT_PRED3(near, pixelAt(px.get(), c.at.x, c.at.y), c.expected, 8) << c.what;
}

TEST_F(HeadlessRender, ClipRectanglesNestAndEndWithTheirPop) {
    Ref<Sprite> cover = Sprite::create("white.png");
    cover->setScaleX(kWidth / 10.0f);
    cover->setScaleY(kHeight / 10.0f);
    cover->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    Ref<Sprite> red = Sprite::create("red.png");
    red->setPosition(170, 130);

    renderer->clear();
    renderer->pushClip(Rect(50, 50, 100, 50));
    renderer->pushClip(Rect(0, 0, 80, 80)); // leaves (50, 50)-(80, 80)
    cover->visit(*renderer, Affine::identity());
    // Each push needs its own pop. The red sprite at (170, 130) is outside both rectangles, so it
    // shows only if the second pop gave back the whole window.
    renderer->popClip();
    renderer->popClip();
    red->visit(*renderer, Affine::identity());
    SurfacePtr px = renderer->readPixels();
    ASSERT_TRUE(px);
    // The four points tell nesting from its look-alikes. (85, 60) and (60, 85) are only in the
    // outer rectangle, (45, 60) only in the inner one. If the inner clip simply replaced the
    // outer, (45, 60) would be white.
    EXPECT_PRED3(near, pixelAt(px.get(), 60, 60), kWhiteRgb, 0);
    EXPECT_PRED3(near, pixelAt(px.get(), 85, 60), kBlackRgb, 0);
    EXPECT_PRED3(near, pixelAt(px.get(), 60, 85), kBlackRgb, 0);
    EXPECT_PRED3(near, pixelAt(px.get(), 45, 60), kBlackRgb, 0);
    EXPECT_PRED3(near, pixelAt(px.get(), 170, 130), kRedRgb, 0) << "drawing is whole again after the pops";
}

// SDL's allocations, by size, while it is installed: the largest one shows
// whether drawing needed a buffer of a copy's whole size.
class SdlAllocations {
public:
    // The originals are saved first, because the trackers pass every request on to them. Only one
    // object may live at a time: a second would save the trackers as the originals, and they would
    // then call themselves without end.
    SdlAllocations() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        // free_ is handed back unchanged, so a block may be allocated under the trackers and freed
        // after they are gone, or the other way round; both sides use the same heap.
        SDL_SetMemoryFunctions(trackMalloc, trackCalloc, trackRealloc, free_);
        largest() = 0;
    }
    ~SdlAllocations() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    SdlAllocations(const SdlAllocations&) = delete;
    SdlAllocations& operator=(const SdlAllocations&) = delete;
    static std::size_t& largest() {
        static std::size_t bytes = 0;
        return bytes;
    }

private:
    // Keeps the largest single request, not a sum, so many small allocations never add up to a
    // false alarm.
    static void note(std::size_t bytes) { largest() = std::max(largest(), bytes); }
    static void* trackMalloc(std::size_t n) { note(n); return malloc_(n); }
    static void* trackCalloc(std::size_t k, std::size_t n) { note(k * n); return calloc_(k, n); }
    static void* trackRealloc(void* p, std::size_t n) { note(n); return realloc_(p, n); }
    // Static because SDL calls these as plain functions, with no way to pass an object along.
    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
};

TEST_F(HeadlessRender, APictureScaledToManyWindowsShowsItsMiddleWithoutABufferOfItsSize) {
    // 20 x 20: red top half, green bottom half.
    desktoptest::writePng(dir / "top-bottom.png", 20, 20, [](int, int y) { return y < 10 ? kRed : kGreen; });
    struct Case {
        const char* name;
        const char* picture;
        float scaleX, scaleY;
        Rgb left, right, below, above; // at a quarter of the window from each side of its middle
    };
    // A minus sign in a scale mirrors the picture about its centre, so the expected colours change
    // sides while the seam stays in the middle of the window.
    const Case cases[] = {
        {"halves, 30 times", "halves.png", 30, 30, kGreenRgb, kBlueRgb, {}, {}},
        {"halves, mirrored", "halves.png", -30, 30, kBlueRgb, kGreenRgb, {}, {}},
        {"top and bottom, 30 times", "top-bottom.png", 30, 30, {}, {}, kGreenRgb, kRedRgb},
        {"top and bottom, upside down", "top-bottom.png", 30, -30, {}, {}, kRedRgb, kGreenRgb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        Ref<Sprite> big = add(c.picture, {kWidth / 2.0f, kHeight / 2.0f});
        ASSERT_TRUE(big);
        big->setScaleX(c.scaleX);
        big->setScaleY(c.scaleY);
        renderer->clear(colors::Black);
        frame(); // uploads the picture
        SurfacePtr px;
        {
            // Watches the second frame only, since the first one uploads the picture. The whole
            // scaled copy would take 600 x 600 x 4 = 1,440,000 bytes; the bound is four windows,
            // 480,000. The pixels read back may be freed later, as freeing is not tracked.
            SdlAllocations allocations;
            px = frame();
            // The window is 200 x 150 of 4 bytes; the copy 600 x 600.
            EXPECT_LT(SdlAllocations::largest(), std::size_t{4} * kWidth * kHeight * 4);
        }
        ASSERT_TRUE(px);
        const float qx = kWidth / 4.0f, qy = kHeight / 4.0f;
        // A default Rgb marks the pair that does not apply. Each picture is checked only across
        // its own seam: in a left and right picture the points below and above the middle fall on
        // the seam, where the colours mix.
        if (c.left != Rgb{}) {
            EXPECT_PRED3(near, pixelAt(px.get(), qx, 2 * qy), c.left, 0);
            EXPECT_PRED3(near, pixelAt(px.get(), 3 * qx, 2 * qy), c.right, 0);
        } else {
            EXPECT_PRED3(near, pixelAt(px.get(), 2 * qx, qy), c.below, 0);
            EXPECT_PRED3(near, pixelAt(px.get(), 2 * qx, 3 * qy), c.above, 0);
        }
    }
}

TEST_F(HeadlessRender, TextWithMorePixelsThanTheWindowIsDrawnSmallerAtTheSameSize) {
    // The same label on a screen large enough for it, then on this small one.
    Director::get().setWinSize({4000, 4000});
    // The window size in force when a label is made decides how many pixels its picture gets. The
    // large window must therefore be set before this line and the small one before the next label;
    // roomy keeps its full picture after the window shrinks.
    Ref<Label> roomy = Label::create("AB", "Arial", 300);
    Director::get().setWinSize({kWidth, kHeight});
    Ref<Label> tight = Label::create("AB", "Arial", 300);
    ASSERT_TRUE(roomy->getTexture() && tight->getTexture());
    const Size full = roomy->getContentSize(), shown = tight->getContentSize();
    // A check on the test itself: if the font gave a smaller picture, no limit would apply and the
    // two labels would be alike for the wrong reason.
    ASSERT_GT(static_cast<double>(full.width) * full.height, 65536.0) << "more than the smallest limit";
    EXPECT_NEAR(shown.width, full.width, 0.03f * full.width) << "the label covers what it would";
    EXPECT_NEAR(shown.height, full.height, 0.03f * full.height);
    const double pixels = static_cast<double>(tight->getTexture()->pixelWidth()) * tight->getTexture()->pixelHeight();
    // The bound leaves a quarter of slack, 81,920 pixels, since a font size chosen to fit does not
    // hit the pixel count exactly.
    EXPECT_LE(pixels, 1.25 * 65536.0) << "its picture has no more pixels than the limit allows";
    EXPECT_EQ(roomy->getTexture()->pixelWidth(), static_cast<int>(full.width)) << "with room, a pixel a point";

    // Drawn at the label's size: white from one side of its box to the other.
    tight->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    // Brings the label to 160 points across whatever the font measured. The ink may differ from
    // that by 24 points, as glyphs leave some space at the ends of their box.
    tight->setScale(kWidth * 0.8f / shown.width); // the whole of it inside the window
    root->addChild(tight);
    SurfacePtr px = frame();
    const std::optional<Rect> ink = boxOf(px.get(), kWhiteRgb, 100);
    ASSERT_TRUE(ink);
    EXPECT_NEAR(ink->size.width, kWidth * 0.8f, 0.12f * kWidth) << "the glyphs span about the label's width";
}

TEST_F(HeadlessRender, TexturesOutliveTheRendererThatDrewThem) {
    add("red.png", {100, 75});
    frame();
    // The Director only has a plain pointer, so it must forget the old renderer before the
    // assignment below destroys it. It is not given the new one, because frame() passes the
    // renderer along itself.
    Director::get().setRenderer(nullptr);
    renderer = SdlRenderer::createHeadless(kWidth, kHeight);
    ASSERT_TRUE(renderer);
    // The sprite and its texture are the same as before and were uploaded to the renderer that is
    // now gone. The red can only come from pixels that outlived it or were loaded again.
    SurfacePtr px = frame();
    EXPECT_PRED3(near, pixelAt(px.get(), 100, 75), kRedRgb, 0) << "uploaded again to the new renderer";
}

TEST_F(HeadlessRender, AScaledPictureDrawnByTwoRenderersInTurnShowsInEach) {
    Ref<Sprite> s = add("halves.png", {100, 75});
    s->setScale(3); // drawn from a baked copy, which belongs to one renderer
    std::unique_ptr<SdlRenderer> other = SdlRenderer::createHeadless(kWidth, kHeight);
    ASSERT_TRUE(other);
    // Four turns bring each renderer back after the other has drawn the same sprite. With only
    // two, a copy wrongly taken from the other renderer on the way back would go unseen.
    for (int turn = 0; turn < 4; ++turn) {
        SdlRenderer& r = turn % 2 == 0 ? *renderer : *other;
        r.clear();
        root->visit(r, Affine::identity());
        r.present();
        SurfacePtr px = r.readPixels();
        ASSERT_TRUE(px);
        EXPECT_PRED3(near, pixelAt(px.get(), 80, 75), kGreenRgb, 8) << "turn " << turn;
        EXPECT_PRED3(near, pixelAt(px.get(), 120, 75), kBlueRgb, 8) << "turn " << turn;
    }
}

TEST_F(HeadlessRender, PicturesOnlyAReplacedSceneShowedAreDroppedAfterItsLastFrame) {
    struct Case {
        const char* name;
        bool gameKeepsOldScene;
        std::size_t cachedAfter;
    };
    const Case cases[] = {
        {"nothing holds the old scene", false, 1},
        {"the game keeps the old scene", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new Director and an empty cache, so the counts below include
        // nothing from the case before. The renderer belongs to the fixture and lives on, so the
        // new Director has to be told of it.
        Director::purge();
        TextureCache::releaseInstance();
        Director::get().setRenderer(renderer.get());
        constexpr float kFrame = 1.0f / 60.0f;

        Ref<Scene> old = Scene::create();
        old->addChild(Sprite::create("red.png"));
        old->addChild(Sprite::create("halves.png"));
        Director::get().runWithScene(old);
        Director::get().mainLoop(kFrame);
        Ref<Scene> next = Scene::create();
        // The cache gives this sprite the picture the old scene already uses, so two pictures are
        // held in total and not three. When the old scene goes, only red.png has lost its last
        // user, which leaves 1.
        Ref<Sprite> shared = Sprite::create("halves.png");
        next->addChild(shared);
        // The change takes effect in the next mainLoop, not here; until then the old scene and its
        // pictures stay alive even if the test has let go of them.
        Director::get().replaceScene(next);
        if (!c.gameKeepsOldScene) old.reset();
        EXPECT_EQ(TextureCache::get().size(), 2u) << "the old scene lives until the frame ends";

        Director::get().mainLoop(kFrame);
        EXPECT_EQ(TextureCache::get().size(), c.cachedAfter);
        // The new scene's picture is still the cached one, not decoded again.
        EXPECT_EQ(TextureCache::get().addImage("halves.png").get(), shared->getTexture());
    }
}

} // namespace

// --- scaled and tinted copies, opaque pictures, one copy of each picture

// What SDL's own software renderer shows for one copy of a picture file at
// dst (pixels, top-left origin), tinted by mod, over black, clipped to clip.
SurfacePtr sdlOwnCopy(const std::filesystem::path& file, SDL_FRect dst, SDL_Color mod = {255, 255, 255, 255},
                      const SDL_Rect* clip = nullptr) {
    // The comparison runs through a renderer of its own on a plain surface, so nothing the engine
    // keeps or bakes can influence the expected pixels.
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, HeadlessRender::kWidth, HeadlessRender::kHeight, 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr decoded(IMG_Load(file.string().c_str()));
    // A null result stands for a file that could not be read, or a surface that could not be made.
    // Where a test checks for it, it stops before comparing.
    if (!target || !decoded) return nullptr;
    SurfacePtr pixels(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target.get());
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, pixels.get());
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(t, mod.a);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderSetClipRect(r, clip);
    SDL_RenderCopyF(r, t, nullptr, &dst);
    // SDL may queue drawing commands, and presenting carries them out. It has to happen before the
    // texture is destroyed and the surface is read.
    SDL_RenderPresent(r);
    SDL_DestroyTexture(t);
    // The surface belongs to the caller and not to the software renderer, so it keeps the finished
    // picture after the renderer is gone.
    SDL_DestroyRenderer(r);
    return target;
}

// The largest difference of any channel between two window pictures.
int largestDifference(const SDL_Surface* a, const SDL_Surface* b) {
    int largest = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            // The shifts reach blue, green and red in a 32-bit ARGB word; alpha at 24 is left out.
            // Both surfaces must have that layout, and b must be at least as large as a, because
            // a's size drives the loops.
            for (int shift : {0, 8, 16}) {
                const int d = std::abs(static_cast<int>((ra[x] >> shift) & 0xff) - static_cast<int>((rb[x] >> shift) & 0xff));
                largest = std::max(largest, d);
            }
        }
    }
    return largest;
}

// A picture of soft colours and soft alpha, where any change in sampling shows.
void writeGradient(const std::filesystem::path& path, int w, int h, bool alpha) {
    // Red runs from 0 at the left to 255 at the right and green from top to bottom, while blue
    // jumps between 0 and 200 in small blocks. Alpha goes from 80 to 255, so no pixel vanishes
    // entirely. The divisions need w and h to be at least 2.
    desktoptest::writePng(path, w, h, [=](int x, int y) {
        const auto r = static_cast<std::uint32_t>(x * 255 / (w - 1));
        const auto g = static_cast<std::uint32_t>(y * 255 / (h - 1));
        const auto b = static_cast<std::uint32_t>(((x / 3 + y / 2) % 2) * 200);
        const std::uint32_t a = alpha ? static_cast<std::uint32_t>(80 + (x * 7 + y * 13) % 176) : 255;
        return (a << 24) | (r << 16) | (g << 8) | b;
    });
}

TEST_F(HeadlessRender, ScaledPicturesAreScaledOnceAndLookAsSdlScalesThemEveryFrame) {
    writeGradient(dir / "soft.png", 64, 48, true);
    writeGradient(dir / "photo.png", 64, 48, false);
    struct Case {
        const char* name;
        const char* picture;
        Vec2 at;           // the lower-left corner, in points
        Vec2 scale;
        const Rect* clip;  // points, lower-left origin
    };
    const Rect cut(0, 0, 90, kHeight);
    // The wide case is 261 points across and starts at -30.5, so it hangs over both sides equally
    // and by half a pixel. The small one is off the pixel grid in place and in size, where a copy
    // rounded to whole pixels would show a difference.
    const Case cases[] = {
        {"stretched to the window", "soft.png", {0, 0}, {kWidth / 64.0f, kHeight / 48.0f}, nullptr},
        {"wider than the window, centred (a background scaled to the height)", "photo.png",
         {-30.5f, 0}, {(kWidth + 61) / 64.0f, kHeight / 48.0f}, nullptr},
        {"made smaller, at a fraction of a pixel", "soft.png", {20.7f, 30.2f}, {0.61f, 0.83f}, nullptr},
        {"made four times larger, as on a window of twice the size", "soft.png", {10, 5}, {4, 4}, nullptr},
        {"cut by a clip", "soft.png", {40.5f, 10}, {1.7f, 1.3f}, &cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        Ref<Sprite> s = add(c.picture, c.at);
        s->setAnchorPoint({0, 0});
        s->setScaleX(c.scale.x);
        s->setScaleY(c.scale.y);
        const float w = 64 * c.scale.x, h = 48 * c.scale.y;
        // SDL measures from the top, so the upper edge is the window's height less the lower edge
        // less the picture's height. For the picture stretched to the window that is 150 - 0 - 150
        // = 0.
        const SDL_FRect dst{c.at.x, kHeight - c.at.y - h, w, h};
        std::optional<SDL_Rect> clip;
        if (c.clip) {
            clip = SDL_Rect{static_cast<int>(c.clip->minX()), static_cast<int>(kHeight - c.clip->maxY()),
                            static_cast<int>(c.clip->size.width), static_cast<int>(c.clip->size.height)};
        }
        SurfacePtr expected = sdlOwnCopy(dir / c.picture, dst, {255, 255, 255, 255}, clip ? &*clip : nullptr);
        ASSERT_TRUE(expected);
        // The counter runs on over all the cases, so each one compares it with its own starting
        // value.
        const unsigned long bakedBefore = renderer->bakedCopiesMade();
        for (int frameNumber = 1; frameNumber <= 3; ++frameNumber) {
            renderer->clear();
            if (c.clip) renderer->pushClip(*c.clip);
            root->visit(*renderer, Affine::identity());
            if (c.clip) renderer->popClip();
            renderer->present();
            SurfacePtr px = renderer->readPixels();
            ASSERT_TRUE(px);
            // No tolerance at all: the first frame, which makes the scaled copy, and the later
            // ones, which reuse it, must both equal what SDL gets by scaling directly.
            EXPECT_EQ(largestDifference(px.get(), expected.get()), 0) << "frame " << frameNumber;
        }
        // The picture cut by a clip is drawn without a baked copy, so its count stays at 0; the
        // others make one in the first frame and none in the next two.
        EXPECT_EQ(renderer->bakedCopiesMade() - bakedBefore, c.clip ? 0u : 1u) << "scaled once, not every frame";
    }
}

TEST_F(HeadlessRender, ANewSizeScalesThePictureOnceMore) {
    writeGradient(dir / "soft.png", 64, 48, true);
    Ref<Sprite> s = add("soft.png", {0, 0});
    s->setAnchorPoint({0, 0});
    const unsigned long before = renderer->bakedCopiesMade();
    for (const float scale : {2.0f, 3.0f}) { // the window grew: the layout scales the picture anew
        s->setScale(scale);
        // At scale 2 the picture is 128 x 96 and its top lies at 150 - 96 = 54; at scale 3 it is
        // 192 x 144 with its top at 6. Both fit the window, so nothing is cut off.
        const SDL_FRect dst{0, kHeight - 48 * scale, 64 * scale, 48 * scale};
        SurfacePtr expected = sdlOwnCopy(dir / "soft.png", dst);
        for (int i = 0; i < 4; ++i) {
            SurfacePtr px = frame();
            EXPECT_EQ(largestDifference(px.get(), expected.get()), 0) << "at scale " << scale;
        }
    }
    // Eight frames were drawn and two copies made: a copy is used as long as the size holds, and
    // is replaced when the size changes.
    EXPECT_EQ(renderer->bakedCopiesMade() - before, 2u) << "once per size";
}

TEST_F(HeadlessRender, ATintedPictureShowsItsTintAndOpacityAndFollowsTheirChanges) {
    writeGradient(dir / "soft.png", 64, 48, true);
    Ref<Sprite> s = add("soft.png", {10, 10});
    s->setAnchorPoint({0, 0});
    s->setScale(1.5f);
    // 64 x 48 at scale 1.5 is 96 x 72, which puts the top at 150 - 10 - 72 = 68.
    const SDL_FRect dst{10, kHeight - 10 - 72, 96, 72};
    struct Step {
        const char* name;
        Color3B tint;
        std::uint8_t opacity;
        int frames;
        unsigned long bakes; // the copies this step makes
    };
    // Tint and opacity are part of what a baked copy holds, so each step needs one new copy even
    // though the size never changes. The last step returns to plain white to show that the earlier
    // tint does not linger.
    const Step steps[] = {
        {"tinted and faded, held", {255, 128, 0}, 200, 3, 1},
        {"another tint", {0, 64, 255}, 200, 3, 1},
        {"opaque again, untinted: still scaled", {255, 255, 255}, 255, 2, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        s->setColor(step.tint);
        s->setOpacity(step.opacity);
        SurfacePtr expected = sdlOwnCopy(dir / "soft.png", dst, {step.tint.r, step.tint.g, step.tint.b, step.opacity});
        const unsigned long before = renderer->bakedCopiesMade();
        for (int i = 0; i < step.frames; ++i) {
            SurfacePtr px = frame();
            // Tint and blend round apart by a unit or two; a stale tint is far off.
            EXPECT_LE(largestDifference(px.get(), expected.get()), 2) << "frame " << i + 1;
        }
        EXPECT_EQ(renderer->bakedCopiesMade() - before, step.bakes);
    }
    // A fade changes every frame: each frame shows its own opacity.
    for (const std::uint8_t opacity : {std::uint8_t{180}, std::uint8_t{120}, std::uint8_t{60}}) {
        // Nothing is said here about the number of copies, only that no frame shows the opacity of
        // the one before it.
        s->setOpacity(opacity);
        SurfacePtr expected = sdlOwnCopy(dir / "soft.png", dst, {255, 255, 255, opacity});
        EXPECT_LE(largestDifference(frame().get(), expected.get()), 2) << "opacity " << int(opacity);
    }
}

TEST_F(HeadlessRender, PicturesWithoutAlphaAreOpaqueAndTheOthersStillBlendOverWhatIsBelow) {
    // Files of each kind: a photo (JPEG), a PNG without alpha, one with a
    // transparent half, and a palette PNG with a transparent colour.
    SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 24, SDL_PIXELFORMAT_RGB24));
    ASSERT_TRUE(rgb);
    SDL_FillRect(rgb.get(), nullptr, SDL_MapRGB(rgb->format, 0, 0, 255));
    ASSERT_EQ(IMG_SaveJPG(rgb.get(), (dir / "photo.jpg").string().c_str(), 95), 0) << IMG_GetError();
    ASSERT_EQ(IMG_SavePNG(rgb.get(), (dir / "rgb.png").string().c_str()), 0) << IMG_GetError();
    desktoptest::writePng(dir / "holed.png", 20, 20, [](int x, int) { return x < 10 ? 0x00000000u : 0xff0000ffu; });
    SurfacePtr palette(SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 8, SDL_PIXELFORMAT_INDEX8));
    ASSERT_TRUE(palette);
    const SDL_Color colours[2] = {{0, 0, 255, 255}, {0, 0, 0, 0}}; // the second one is transparent
    SDL_SetPaletteColors(palette->format->palette, colours, 0, 2);
    for (int y = 0; y < 20; ++y) {
        // Index 1, the transparent colour, fills the left half and index 0, the blue one, the
        // right half. The picture so has the same layout as holed.png, but its transparency comes
        // from the palette and not from an alpha channel.
        for (int x = 0; x < 20; ++x) static_cast<std::uint8_t*>(palette->pixels)[y * palette->pitch + x] = x < 10 ? 1 : 0;
    }
    ASSERT_EQ(IMG_SavePNG(palette.get(), (dir / "keyed.png").string().c_str()), 0) << IMG_GetError();

    struct Case {
        const char* picture;
        bool opaque;
        Rgb leftHalf; // drawn over red
    };
    const Case cases[] = {
        {"photo.jpg", true, kBlueRgb},
        {"rgb.png", true, kBlueRgb},
        {"holed.png", false, kRedRgb},
        {"keyed.png", false, kRedRgb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        root->removeAllChildren();
        // Three times 20 makes a red square of 60 points, which still surrounds the tested picture
        // at scale 2.5, when that is 50 across. What shows through is therefore red and never the
        // window's black.
        Ref<Sprite> under = add("red.png", {100, 75});
        under->setScale(3);
        Ref<Sprite> s = add(c.picture, {100, 75});
        // Whether a texture is opaque is known to the SDL class and not to the general one, hence
        // the cast; a texture of another kind would give null and end the test.
        const auto* texture = dynamic_cast<const SdlTexture*>(s->getTexture());
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->isOpaque(), c.opaque);
        for (const float scale : {1.0f, 2.5f}) { // copied as it is, and scaled
            s->setScale(scale);
            s->setOpacity(255);
            SurfacePtr px = frame();
            // 5 points at scale 1, or 12.5 at scale 2.5, is the middle of a half, away from the
            // seam where scaling mixes the two colours.
            EXPECT_PRED3(near, pixelAt(px.get(), 100 - 5 * scale, 75), c.leftHalf, 8) << "scale " << scale;
            EXPECT_PRED3(near, pixelAt(px.get(), 100 + 5 * scale, 75), kBlueRgb, 8) << "scale " << scale;
            // Faded, even an opaque picture lets what is below show through.
            s->setOpacity(128);
            px = frame();
            EXPECT_PRED3(near, pixelAt(px.get(), 100 + 5 * scale, 75), (Rgb{127, 0, 128}), 8) << "faded, scale " << scale;
        }
    }
}

TEST_F(HeadlessRender, AnUploadedPictureIsItsOnlyCopyWhileTextKeepsItsPixelsForItsShadow) {
    Ref<Sprite> picture = add("red.png", {50, 75});
    Ref<Label> text = Label::create("Ab", "Arial", 30);
    text->setPosition(140, 75);
    root->addChild(text);
    const auto* pictureTexture = dynamic_cast<const SdlTexture*>(picture->getTexture());
    const auto* textTexture = dynamic_cast<const SdlTexture*>(text->getTexture());
    ASSERT_TRUE(pictureTexture && textTexture);
    // Loading alone does not upload this picture: its pixels stay in main memory until the first
    // frame draws it, and the check after frame() shows that they are then given up.
    EXPECT_NE(pictureTexture->surface(), nullptr) << "decoded, not yet drawn";
    frame();
    EXPECT_EQ(pictureTexture->surface(), nullptr) << "the renderer holds the one copy";
    EXPECT_NE(textTexture->surface(), nullptr);

    // A shadow asked for after the text was drawn is still made from it.
    text->enableShadow({6, -6}, 255, 4);
    whiteBackground();
    SurfacePtr px = frame();
    // The text is white on a white background, so whatever is dark must be the shadow. The
    // tolerance of 120 takes in the greys of the blur, which may not reach black.
    const auto dark = boxOf(px.get(), kBlackRgb, 120);
    ASSERT_TRUE(dark) << "the blurred shadow shows";
    EXPECT_GT(dark->maxX(), text->getBoundingBox().minX());
}

// A JPEG of soft colours written by SDL_image, and its pixels as SDL_image
// decodes them (what the game showed before it decoded JPEGs itself).
SurfacePtr writeJpeg(const std::filesystem::path& path, int w, int h, bool grey) {
    SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
    if (!rgb) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
        for (int x = 0; x < w; ++x) {
            // A ramp across the width, shifted by 20 from row to row and wrapped at 256, gives
            // both smooth areas and hard edges. As in the gradient, w and h must be at least 2.
            const auto v = static_cast<std::uint8_t>((x * 255 / (w - 1) + (y % 7) * 20) % 256);
            row[3 * x] = v;
            row[3 * x + 1] = grey ? v : static_cast<std::uint8_t>(y * 255 / (h - 1));
            row[3 * x + 2] = grey ? v : static_cast<std::uint8_t>(((x / 4 + y / 3) % 2) * 220);
        }
    }
    if (IMG_SaveJPG(rgb.get(), path.string().c_str(), 80) != 0) return nullptr;
    // JPEG loses detail, so the pixels drawn above are no measure. The expected picture is read
    // back from the written file, and any difference left is then between the two decoders.
    SurfacePtr decoded(IMG_Load(path.string().c_str()));
    return decoded ? SurfacePtr(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0)) : nullptr;
}

TEST_F(HeadlessRender, JpegsDecodeToTheSamePixelsAsSdlImageWithOrWithoutARendererAndDamagedOnesAreLogged) {
    struct Case {
        const char* name;
        bool grey;
        bool withRenderer; // decoded straight into the renderer's memory
    };
    const Case cases[] = {
        {"colour, into the renderer", false, true},
        {"grey, into the renderer", true, true},
        {"colour, before any renderer", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two of the cases use the name colour.jpg. Without an empty cache, the last one would get
        // the texture of the first, already decoded into the renderer, and would not test loading
        // without one.
        TextureCache::releaseInstance();
        const std::string file = std::string(c.grey ? "grey" : "colour") + ".jpg";
        SurfacePtr expected = writeJpeg(dir / file, 60, 40, c.grey);
        ASSERT_TRUE(expected);
        // The renderer the Director holds at the time of loading decides where the pixels go. It
        // is taken away for the load only and given back at once, before anything is drawn.
        Director::get().setRenderer(c.withRenderer ? renderer.get() : nullptr);
        Ref<Texture> texture = TextureCache::get().addImage(file);
        Director::get().setRenderer(renderer.get());
        ASSERT_TRUE(texture);
        const auto* sdl = dynamic_cast<const SdlTexture*>(texture.get());
        ASSERT_TRUE(sdl);
        EXPECT_TRUE(sdl->isOpaque());
        // Compares two truths, so it fails both ways: when a decoded copy is left beside the
        // renderer's, and when there was no renderer and yet no pixels were kept.
        EXPECT_EQ(sdl->surface() == nullptr, c.withRenderer) << "straight into the renderer, no decoded copy";

        root->removeAllChildren();
        Ref<Sprite> s = Sprite::createWithTexture(texture);
        s->setAnchorPoint({0, 0});
        // With its lower-left corner at y 110, the unscaled picture fills the top 40 rows. Row y
        // of the expected picture is then row y of the window, and the loops can use one index for
        // both.
        s->setPosition(0, kHeight - 40); // the picture's rows are the window's top rows
        root->addChild(s);
        SurfacePtr px = frame();
        int largest = 0;
        for (int y = 0; y < 40; ++y) {
            const auto* want = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(expected->pixels) + y * expected->pitch);
            const auto* got = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(px->pixels) + y * px->pitch);
            for (int x = 0; x < 60; ++x) {
                for (int shift : {0, 8, 16}) {
                    largest = std::max(largest, std::abs(static_cast<int>((want[x] >> shift) & 0xff) -
                                                         static_cast<int>((got[x] >> shift) & 0xff)));
                }
            }
        }
        EXPECT_EQ(largest, 0);
    }

    // Damaged: the start of a JPEG, then noise; and one cut short after its header.
    std::ofstream(dir / "noise.jpg", std::ios::binary) << std::string("\xff\xd8\xff") + std::string(200, '\x5a');
    writeJpeg(dir / "cut.jpg", 60, 40, false);
    // Keeps 40 bytes of a file that was whole, so it still begins as a proper JPEG and the failure
    // comes from what is gone.
    std::filesystem::resize_file(dir / "cut.jpg", 40);
    Trace::get().setEnabled(true);
    // Empties the trace, so that the text searched below comes from these two loads and not from
    // earlier drawing.
    Trace::get().take();
    EXPECT_FALSE(TextureCache::get().addImage("noise.jpg"));
    EXPECT_FALSE(TextureCache::get().addImage("cut.jpg"));
    const std::string logged = Trace::get().take().dump();
    Trace::get().setEnabled(false);
    EXPECT_NE(logged.find("cannot decode the picture 'noise.jpg'"), std::string::npos) << logged;
    EXPECT_NE(logged.find("cannot decode the picture 'cut.jpg'"), std::string::npos) << logged;
}

TEST_F(HeadlessRender, ABackgroundKeepsOnlyItsWindowSizedCopyAndIsDecodedAgainForANewSize) {
    writeJpeg(dir / "background.jpg", 400, 300, false);
    writeGradient(dir / "soft.png", 64, 48, true);
    // 200 x 150 x 4 = 120,000 bytes, the unit the expected amounts are built from.
    constexpr std::size_t kWindowBytes = std::size_t{kWidth} * kHeight * 4;
    struct Case {
        const char* name;
        const char* picture;
        float scale;          // of the window's size, when it covers it
        std::uint8_t opacity;
        std::size_t heldAfter; // by the renderer, after two frames
    };
    // At 1.2 times the window in both directions the copy has 1.44 times the bytes, written as
    // 36/25 to stay in whole numbers: 172,800. The picture with alpha adds its upload of 12,288
    // bytes, and the faded JPEG adds 480,000, more than the copy itself.
    const Case cases[] = {
        {"a JPEG stretched over the window: its baked copy only", "background.jpg", 1, 255, kWindowBytes},
        {"the same, wider than the window", "background.jpg", 1.2f, 255, kWindowBytes * 36 / 25},
        {"a picture with alpha keeps its upload beside its copy", "soft.png", 1, 255, kWindowBytes + 64 * 48 * 4},
        // A fade would bake it anew each frame, and decode it again each time.
        {"a faded JPEG keeps its upload too", "background.jpg", 1, 128, kWindowBytes + 400 * 300 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        // Earlier pictures have to be let go first, because heldPictureBytes() counts all that the
        // renderer holds and is compared exactly.
        Director::purge();
        TextureCache::releaseInstance();
        Director::get().setRenderer(renderer.get());
        Ref<Sprite> s = add(c.picture, {kWidth / 2.0f, kHeight / 2.0f});
        // Dividing by the picture's own size makes the scale fit any picture: the JPEG, 400 wide,
        // gets 0.5 to cover 200 points, and soft.png, 64 wide, gets 3.125.
        s->setScaleX(kWidth * c.scale / s->getContentSize().width);
        s->setScaleY(kHeight * c.scale / s->getContentSize().height);
        s->setOpacity(c.opacity);
        frame();
        SurfacePtr first = frame();
        EXPECT_EQ(renderer->heldPictureBytes(), c.heldAfter);

        // The window grew: the picture is scaled anew from its file, once.
        const unsigned long bakes = renderer->bakedCopiesMade();
        // Any change of scale makes the baked copy useless. For the unfaded JPEG no upload is left
        // to scale from, so this step can only succeed by reading the file again.
        s->setScaleX(s->getScaleX() * 1.5f);
        s->setScaleY(s->getScaleY() * 1.5f);
        SurfacePtr grown = frame();
        EXPECT_EQ(renderer->bakedCopiesMade(), bakes + 1);
        EXPECT_GT(largestDifference(first.get(), grown.get()), 0) << "drawn at its new size";
        frame();
        // One more frame at the same size must not add a copy, which shows that the new one is
        // kept as the old one was.
        EXPECT_EQ(renderer->bakedCopiesMade(), bakes + 1);
    }
}
