// Pictures and fonts from the assets: the texture cache, the font lookup,
// frame animation and menu items made of picture files.
#include "DesktopTestSupport.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/actions/Animate.h"
#include "engine/render/FontCache.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/actions/Repeat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/render/SdlTexture.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace {

using namespace engine;

// Serves two ends: the default font expected when the assets have no usable Arial, and the source
// of valid font bytes for the fixtures. Tests that need it check first that it exists.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// Each test gets its own folder as content root and fresh instances of the file lookup and both
// caches. These are shared by the whole process, so anything left in them would reach the next
// test.
class PictureAssets : public ::testing::Test {
protected:
    void SetUp() override {
        dir = desktoptest::makeTempDir("assets");
        // makeTempDir returns an empty path on failure. The fatal check then ends SetUp before the
        // content root is set, and the test body does not run.
        ASSERT_FALSE(dir.empty());
        FileUtils::get().setContentRoot(dir.string());
        // Many tests provoke load failures on purpose; they read the log lines from the trace, so
        // stderr can stay quiet.
        setLogToStderr(false);
    }
    void TearDown() override {
        // By now the test's own references are gone, as its local variables end before TearDown.
        // Dropping the instances makes the next test start with no cached picture, font or search
        // path.
        TextureCache::releaseInstance();
        FontCache::releaseInstance();
        FileUtils::releaseInstance();
        setLogToStderr(true);
        std::error_code ignored;
        // The error_code form does not throw, so a folder that cannot be removed does not fail the
        // test.
        std::filesystem::remove_all(dir, ignored);
    }
    void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
        // The fixture's folders need not exist beforehand. An existing file is replaced whole,
        // which lets the font test rewrite the same two files for each case.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::filesystem::path dir;
};

TEST_F(PictureAssets, TextureCacheDecodesEachFileOnceAndKeepsTheAskedName) {
    // The file lies in common but is asked for as plain "pic.png" through the search path. The
    // path on disk and the asked name therefore differ, and the checks below can tell which one
    // the texture keeps.
    desktoptest::writeSolidPng(dir / "common/pic.png", 6, 4, 0xff00ff00);
    FileUtils::get().addSearchPath("common");
    Ref<Texture> first = TextureCache::get().addImage("pic.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pixelWidth(), 6);
    EXPECT_EQ(first->pixelHeight(), 4);
    EXPECT_EQ(first->sourceName(), "pic.png");
    // Compares addresses: the second request must return the same texture, not an equal one
    // decoded again.
    EXPECT_EQ(TextureCache::get().addImage("pic.png").get(), first.get());
    EXPECT_EQ(TextureCache::get().size(), 1u);

    // A sprite of it reports the name the game used.
    Ref<Sprite> sprite = Sprite::create("pic.png");
    ASSERT_TRUE(sprite);
    nlohmann::json d;
    sprite->describe(d);
    EXPECT_EQ(d["type"], "Sprite");
    EXPECT_EQ(d["image"], "pic.png");
    EXPECT_EQ(d["anchor"], nlohmann::json::array({0.5, 0.5}));

    // The sprite and first both refer to the texture, so both are let go before the cache is asked
    // to drop what nobody else uses.
    sprite.reset();
    first.reset();
    TextureCache::get().removeUnusedTextures();
    EXPECT_EQ(TextureCache::get().size(), 0u);
}

TEST_F(PictureAssets, JpegLoadsAndBadFilesGiveNothing) {
    {
        // The picture is written by SDL_image itself, so the test needs no file of its own. The
        // block frees the surface before the loading starts.
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24));
        ASSERT_TRUE(s);
        SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 200, 10, 10));
        ASSERT_EQ(IMG_SaveJPG(s.get(), (dir / "photo.jpg").string().c_str(), 90), 0) << IMG_GetError();
    }
    // Starts with a valid PNG signature followed by plain text, so it passes for a PNG at first
    // and fails in the decoding. The empty file fails earlier, and missing.png has no file at all.
    writeBytes(dir / "broken.png", "\x89PNG\r\n\x1a\n this is no picture");
    writeBytes(dir / "empty.png", "");

    Ref<Texture> photo = TextureCache::get().addImage("photo.jpg");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->pixelWidth(), 8);
    Trace::get().setEnabled(true);
    // Throws away what the trace already holds, so that the events taken later come from the bad
    // files alone.
    Trace::get().take();
    // Every bad name is asked for three times: as texture, as sprite and as frame. The log check
    // below expects one mention of each, so a failed load must be remembered and not reported
    // again.
    for (const char* bad : {"missing.png", "broken.png", "empty.png", ""}) {
        EXPECT_FALSE(TextureCache::get().addImage(bad)) << bad;
        EXPECT_FALSE(Sprite::create(bad)) << bad;
        EXPECT_FALSE(SpriteFrame::create(bad)) << bad;
    }
    EXPECT_FALSE(Sprite::createWithTexture(nullptr));
    std::string logged; // the log lines alone: the trace also names each file found for opening
    for (const auto& event : Trace::get().take()) {
        if (event.value("kind", "") == "log") logged += event.value("message", "") + "\n";
    }
    Trace::get().setEnabled(false);
    for (const char* bad : {"missing.png", "broken.png", "empty.png"}) {
        const auto first = logged.find(bad);
        EXPECT_NE(first, std::string::npos) << bad << " is not in the log";
        // Searches on from just after the first hit. Had there been none, npos + 1 wraps to 0 and
        // the whole text is searched again, again without a hit, so a missing name fails once and
        // not twice.
        EXPECT_EQ(logged.find(bad, first + 1), std::string::npos) << bad << " is logged more than once";
    }
}

TEST_F(PictureAssets, FontNamesResolveToAssetFontsThenTheDefault) {
    ASSERT_TRUE(std::filesystem::exists(kSystemFont)) << "fonts-liberation2 is missing";
    std::filesystem::create_directories(dir / "fonts");
    // Both files hold the same font, so nothing but the returned path can tell the results apart.
    std::filesystem::copy_file(kSystemFont, dir / "fonts/Chalk.ttf");
    std::filesystem::copy_file(kSystemFont, dir / "fonts/Other.ttf");
    const std::string chalk = (dir / "fonts/Chalk.ttf").string();

    struct Case {
        const char* name;
        std::string expected;
    };
    const Case withoutArial[] = {
        {"fonts/Chalk.ttf", chalk},      // a file in the assets
        {"Chalk", chalk},                // a family shipped in the assets
        {"fonts/Chalk.fnt", chalk},      // a bitmap font's name stands for its family
        {"fonts/Missing.ttf", kSystemFont},
        {"Helvetica", kSystemFont},
        {"", kSystemFont},
    };
    Trace::get().setEnabled(true);
    Trace::get().take();
    // The last three names match nothing in the assets, and without an Arial there the default is
    // the system font.
    for (const Case& c : withoutArial) EXPECT_EQ(FontCache::get().resolve(c.name), c.expected) << c.name;
    const std::string noArial = "fonts/Arial.ttf is not in the assets; the default font comes from the system";
    // The text is looked for in the whole trace as JSON. That works because it holds no character
    // that JSON would escape.
    EXPECT_NE(Trace::get().take().dump().find(noArial), std::string::npos) << "the assets' missing font is named";

    // An Arial in the assets becomes the default.
    FontCache::releaseInstance();
    std::filesystem::copy_file(kSystemFont, dir / "fonts/Arial.ttf");
    const std::string arial = (dir / "fonts/Arial.ttf").string();
    EXPECT_EQ(FontCache::get().resolve("Helvetica"), arial);
    EXPECT_EQ(FontCache::get().resolve("Arial"), arial);
    EXPECT_EQ(FontCache::get().resolve("Other"), (dir / "fonts/Other.ttf").string());
    // Covers the events since the previous take, thus just the lookups made with Arial in place.
    EXPECT_EQ(Trace::get().take().dump().find(noArial), std::string::npos);
    Trace::get().setEnabled(false);

    // Fonts are shared per file and size.
    TTF_Font* a = FontCache::get().font(arial, 20);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(FontCache::get().font(arial, 20), a);
    EXPECT_NE(FontCache::get().font(arial, 21), a);
    // The unopenable path must give the very font already open for Arial at 20, not a second copy
    // of it.
    EXPECT_EQ(FontCache::get().font((dir / "fonts/nothing.ttf").string(), 20), FontCache::get().font(arial, 20))
        << "a path that does not open gets the default";
}

TEST_F(PictureAssets, FontThatCannotBeOpenedFallsBackToTheDefaultWithALogLine) {
    ASSERT_TRUE(std::filesystem::exists(kSystemFont)) << "fonts-liberation2 is missing";
    std::string good;
    {
        std::ifstream in(kSystemFont, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string png;
    // Written as a file and read back, as the bytes of a real picture are needed under a font's
    // name.
    desktoptest::writeSolidPng(dir / "red.png", 4, 4, 0xffff0000);
    {
        std::ifstream in(dir / "red.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    struct Case {
        const char* name;
        std::string chalk;   // the bytes of fonts/Chalk.ttf
        std::string arial;    // the bytes of fonts/Arial.ttf
        std::string fallback; // the default font, drawn instead
    };
    const std::string arialPath = (dir / "fonts/Arial.ttf").string();
    // In the first four cases Arial is whole and takes over. In the last it is cut to 1000 bytes,
    // so the fallback itself fails and the search has to go one step further, to the system font.
    const Case cases[] = {
        {"an empty font", "", good, arialPath},
        {"a font cut short", good.substr(0, 1000), good, arialPath},
        {"a font cut where its outlines begin (it opens, and draws nothing)", good.substr(0, good.size() / 2), good,
         arialPath},
        {"a picture named as a font", png, good, arialPath},
        {"a broken font and a broken Arial", png, good.substr(0, 1000), kSystemFont},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same two paths, so a font kept from the case before would hide the
        // new bytes.
        FontCache::releaseInstance();
        writeBytes(dir / "fonts/Chalk.ttf", c.chalk);
        writeBytes(dir / "fonts/Arial.ttf", c.arial);
        Trace::get().setEnabled(true);
        Trace::get().take();
        Ref<Label> broken = Label::create("A", "fonts/Chalk.ttf", 96);
        // Gives the size to compare with. Arial and the system font hold the same bytes in these
        // cases, so equal sizes show that a default font was drawn, while the log line further
        // down tells which file it came from.
        Ref<Label> drawnWith = Label::create("A", "Helvetica", 96); // no such family: the default
        ASSERT_TRUE(broken && drawnWith);
        // Matters most for the font cut in half: it opens without an error but draws nothing, so a
        // successful open alone must not count as a usable font.
        EXPECT_GT(broken->getContentSize().width, 0.0f) << "the letter is drawn";
        EXPECT_EQ(broken->getContentSize(), drawnWith->getContentSize());
        const std::string log = Trace::get().take().dump();
        Trace::get().setEnabled(false);
        // Single quotes and slashes are not escaped in the JSON dump, so the message can be
        // searched for as it was logged.
        const std::string line = "cannot open the font '" + (dir / "fonts/Chalk.ttf").string() + "'";
        EXPECT_NE(log.find(line), std::string::npos) << log;
        EXPECT_NE(log.find("using '" + c.fallback + "'"), std::string::npos) << log;
    }
}

TEST_F(PictureAssets, AnimateShowsEachFrameForItsDelayAndRepeats) {
    // Three frames of one strip, each 10 pixels wide.
    desktoptest::writeSolidPng(dir / "strip.png", 30, 10, 0xffffffff);
    std::vector<Ref<SpriteFrame>> frames;
    // The frames start at x = 0, 10 and 20, so the x of the sprite's texture rectangle identifies
    // the frame being shown.
    for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::create("strip.png", Rect(10.0f * static_cast<float>(i), 0, 10, 10)));
    // Begins on the last frame, so that a first sample of 0 proves the animation set its first
    // frame.
    Ref<Sprite> sprite = Sprite::createWithSpriteFrame(frames[2]);
    ASSERT_TRUE(sprite);

    Ref<Animate> animate = Animate::create(frames, 0.1f);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    animate->startWithTarget(sprite);
    const float dt = 1.0f / 60.0f;
    // Frame i shows during [0.1 i, 0.1 (i + 1)): sample the middle of each.
    std::vector<float> shown;
    for (int step = 1; step <= 18; ++step) {
        animate->step(dt);
        // True at steps 3, 9 and 15, which is 0.05, 0.15 and 0.25 seconds: the middle of each
        // frame, well away from the changes, where float rounding could pick either neighbour. All
        // 18 steps make 0.3 seconds, the whole duration.
        if (step % 6 == 3) shown.push_back(sprite->getTextureRect().origin.x);
    }
    EXPECT_EQ(shown, (std::vector<float>{0, 10, 20}));
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(sprite->getTextureRect().origin.x, 20) << "the last frame stays";

    Ref<RepeatForever> loop = RepeatForever::create(Animate::create(frames, 0.1f));
    loop->startWithTarget(sprite);
    // The sprite still shows x = 20 from the run above. 0.05 seconds into the second round it must
    // be back at 0, where a single round would have stayed on 20.
    for (int step = 0; step < 21; ++step) loop->step(dt); // 0.35 s: into the second round
    EXPECT_FALSE(loop->isDone());
    EXPECT_EQ(sprite->getTextureRect().origin.x, 0);

    // Frames from picture files; one that cannot be loaded is left out.
    desktoptest::writeSolidPng(dir / "a.png", 4, 4, 0xffff0000);
    desktoptest::writeSolidPng(dir / "b.png", 6, 6, 0xff00ff00);
    // The missing picture takes no time either: two frames of 0.5 seconds make 1.0, where an empty
    // gap would have made 1.5.
    Ref<Animate> files = Animate::create(std::vector<std::string>{"a.png", "gone.png", "b.png"}, 0.5f);
    EXPECT_EQ(files->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(files->getDuration(), 1.0f);
}

TEST_F(PictureAssets, MenuItemImageIsBuiltFromItsPictures) {
    desktoptest::writeSolidPng(dir / "normal.png", 40, 20, 0xffff0000);
    // Smaller than the normal picture, so the content size checked below shows that the normal one
    // sets it.
    desktoptest::writeSolidPng(dir / "pressed.png", 36, 18, 0xff00ff00);
    int calls = 0;
    // The callback refers to calls, which is declared first and so outlives the item.
    Ref<MenuItemImage> item = MenuItemImage::create("normal.png", "pressed.png", [&](MenuItem*) { ++calls; });
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    ASSERT_TRUE(item->getSelectedImage());
    // The pressed picture exists from the start but is hidden; selected() swaps which of the two
    // is visible and does not run the callback, as the count of 1 after activate() shows.
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    item->selected();
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->activate();
    EXPECT_EQ(calls, 1);

    Ref<MenuItemImage> noPressed = MenuItemImage::create("normal.png", "gone.png", nullptr);
    ASSERT_TRUE(noPressed) << "a missing pressed picture leaves the item without one";
    EXPECT_EQ(noPressed->getSelectedImage(), nullptr);
    // The third name is the disabled picture. It comes into view when the item is disabled, even
    // though this item has no pressed picture.
    Ref<MenuItemImage> disabled = MenuItemImage::create("normal.png", "", "pressed.png", nullptr);
    ASSERT_TRUE(disabled);
    disabled->setEnabled(false);
    EXPECT_TRUE(disabled->getDisabledImage()->isVisible());
}

TEST_F(PictureAssets, AControlWhosePictureCannotBeLoadedShowsTheStandInAndStillActs) {
    desktoptest::writeSolidPng(dir / "good.png", 40, 20, 0xffff0000);
    desktoptest::writeSolidPng(dir / "pressed.png", 36, 18, 0xff00ff00);
    writeBytes(dir / "broken.png", "\x89PNG\r\n\x1a\n this is no picture");
    writeBytes(dir / "empty.png", "");
    const Size standIn(TextureCache::STAND_IN_SIZE, TextureCache::STAND_IN_SIZE);

    Ref<Sprite> good = Sprite::createOrStandIn("good.png");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->getImagePath(), "good.png") << "a picture that loads is itself";
    Trace::get().setEnabled(true);
    Trace::get().take();
    for (const char* bad : {"missing.png", "broken.png", "empty.png"}) {
        SCOPED_TRACE(bad);
        Ref<Sprite> sprite = Sprite::createOrStandIn(bad);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->getImagePath(), TextureCache::STAND_IN_NAME);
        EXPECT_EQ(sprite->getContentSize(), standIn);

        int calls = 0;
        Ref<MenuItemImage> item = MenuItemImage::create(bad, "pressed.png", [&](MenuItem*) { ++calls; });
        ASSERT_TRUE(item) << "the button stays";
        EXPECT_EQ(item->getContentSize(), standIn);
        // getNormalImage() does not return a Sprite pointer, so the cast is checked before the
        // picture's name is read.
        auto* normal = dynamic_cast<Sprite*>(item->getNormalImage());
        ASSERT_NE(normal, nullptr);
        EXPECT_EQ(normal->getImagePath(), TextureCache::STAND_IN_NAME);
        ASSERT_TRUE(item->getSelectedImage()) << "its pressed picture is its own";
        item->activate();
        EXPECT_EQ(calls, 1);
    }
    std::vector<std::string> lines;
    for (const auto& event : Trace::get().take()) {
        if (event.value("kind", "") == "log" && event.value("module", "") == "render" &&
            event.value("message", "").find("stand-in") != std::string::npos) {
            lines.push_back(event.value("message", ""));
        }
    }
    Trace::get().setEnabled(false);
    const std::string missing = "'missing.png' cannot be shown; a stand-in takes its place";
    // Counts whole lines equal to the text. The sprite and the menu item made from missing.png
    // each log one, hence 2, although a failed load of the same file is logged just once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), missing), 2) << "one line per control";

    // One texture, made in code: a light face inside a darker rim.
    Ref<Texture> texture = TextureCache::get().standIn();
    ASSERT_TRUE(texture);
    EXPECT_EQ(TextureCache::get().standIn().get(), texture.get());
    // The surface belongs to the texture, so the reference above must live as long as its pixels
    // are read.
    const SDL_Surface* pixels = static_cast<SdlTexture*>(texture.get())->surface();
    ASSERT_NE(pixels, nullptr);
    // Reads a pixel as one 32-bit value, so it fits surfaces of four bytes per pixel. Rows are
    // found through pitch, which counts bytes and may exceed the width times four.
    auto at = [pixels](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch)[x];
    };
    const int middle = TextureCache::STAND_IN_SIZE / 2;
    // The top eight bits are the alpha; 0xff is fully opaque.
    EXPECT_EQ(at(middle, middle) >> 24, 0xffu) << "opaque";
    EXPECT_EQ(at(0, middle) >> 24, 0xffu);
    EXPECT_NE(at(0, middle), at(middle, middle)) << "the rim shows the square's edge";
    // The middle of the top edge and of the right edge have the same colour; together with the
    // left edge checked above, this samples the rim on three sides.
    EXPECT_EQ(at(middle, 0), at(TextureCache::STAND_IN_SIZE - 1, middle));
}

} // namespace
