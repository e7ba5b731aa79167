// Pictures that claim to be huge are refused from their header, before a
// decoder sees them; the texture cache keeps its decoded pictures to a budget.
#include "DesktopTestSupport.h"
#include "tests/PictureBombs.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using namespace engine;

// Binary mode and the stream-buffer copy keep the bytes exactly as they are on disk, zeros
// included. A file that cannot be opened gives an empty string, not an error.
std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The span only borrows the string for this call. The cast is needed because a string holds char,
// which may be signed, while the reader takes unsigned bytes.
PictureHeader headerOf(const std::string& bytes) {
    return readPictureHeader({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// Takes ints so that values like 0xff or height >> 8 can be listed without a cast at each place. A
// zero is appended like any other byte, where a C string would end at it.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values) out += static_cast<char>(v);
    return out;
}

// Each test gets its own folder as the content root, so bare names such as "bomb.png" lead there.
// The cache, the file service and the trace are shared by the whole process, so TearDown resets
// them; otherwise a picture cached by one test could answer for the next one's file.
class PictureLimits : public ::testing::Test {
protected:
    void SetUp() override {
        dir = desktoptest::makeTempDir("limits");
        // A fatal failure in SetUp skips the test body. With an empty dir, the paths built below
        // would land in the working directory.
        ASSERT_FALSE(dir.empty());
        FileUtils::get().setContentRoot(dir.string());
        setLogToStderr(false);
        // A real JPEG of 8 x 8, as SDL writes one.
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24));
        ASSERT_TRUE(s);
        SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 200, 10, 10));
        ASSERT_EQ(IMG_SaveJPG(s.get(), (dir / "photo.jpg").string().c_str(), 90), 0) << IMG_GetError();
        // Kept in memory as raw material: the tests load it as it is, with a false size written
        // into it, and under a name ending in .png.
        photo = bytesOf(dir / "photo.jpg");
    }
    void TearDown() override {
        TextureCache::releaseInstance();
        FileUtils::releaseInstance();
        Trace::get().setEnabled(false);
        setLogToStderr(true);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
    // closed before the caller's next line can load it.
    void write(const std::string& name, const std::string& content) {
        std::ofstream(dir / name, std::ios::binary) << content;
    }
    // The render module's log lines since the last call.
    static std::vector<std::string> renderLines() {
        std::vector<std::string> lines;
        for (const auto& event : Trace::get().take()) {
            // An event without a kind or a module takes the empty default and is passed over;
            // indexing it directly would need the key to exist.
            if (event.value("kind", "") == "log" && event.value("module", "") == "render") {
                lines.push_back(event.value("message", ""));
            }
        }
        return lines;
    }

    std::filesystem::path dir;
    std::string photo;
};

TEST_F(PictureLimits, TheHeaderGivesTheSizeTheFileClaimsOrAProblem) {
    // The sides differ, so a reader that swapped width and height would fail here.
    desktoptest::writeSolidPng(dir / "real.png", 6, 4, 0xff00ff00);
    const std::string png = bytesOf(dir / "real.png");
    const std::string soi = bytes({0xff, 0xd8});
    // A frame marker's segment: length 17, precision 8, height, width, one component.
    auto frame = [](int marker, int height, int width) {
        // Sizes go high byte first: a height of 256 becomes 01 00. The length 0x11 counts itself:
        // 2 bytes, then 1 of precision, 4 of size, 1 for the component count, 3 for that component
        // and 6 zeros make 17.
        return bytes({0xff, marker, 0x00, 0x11, 0x08, height >> 8, height & 0xff, width >> 8, width & 0xff, 0x01, 0x01,
                      0x11, 0x00, 0, 0, 0, 0, 0, 0});
    };
    struct Case {
        const char* name;
        std::string bytes;
        PictureFormat format;
        int width, height;
        bool ok;
    };
    // The table row hides ff c0 inside its 6-byte segment, so a reader that searched for the
    // marker instead of stepping by segment lengths would take 12 34 for part of a frame. The PNG
    // cut at 20 bytes still has its width (bytes 16 to 19) but no height. 0x80000000 is one more
    // than the largest side PNG permits.
    const Case cases[] = {
        {"a PNG SDL wrote", png, PictureFormat::Png, 6, 4, true},
        {"a PNG claiming 30000 x 30000", bombs::pngHeader(30000, 30000), PictureFormat::Png, 30000, 30000, true},
        {"a JPEG SDL wrote", photo, PictureFormat::Jpeg, 8, 8, true},
        {"that JPEG claiming 30000 x 20000", bombs::lyingJpeg(photo, 30000, 20000), PictureFormat::Jpeg, 30000, 20000, true},
        // A table (DHT, c4) before the frame is no frame; fill bytes and a
        // restart marker are stepped over.
        {"a JPEG with a table, fill bytes and a restart marker before its frame",
         soi + bytes({0xff, 0xc4, 0x00, 0x06, 0xff, 0xc0, 0x12, 0x34, 0xff, 0xff, 0xff, 0xd0}) + frame(0xc0, 16, 32),
         PictureFormat::Jpeg, 32, 16, true},
        {"a progressive JPEG", soi + frame(0xc2, 256, 512), PictureFormat::Jpeg, 512, 256, true},
        {"a JPEG whose scan comes before any frame", soi + bytes({0xff, 0xda, 0x00, 0x02}) + frame(0xc0, 8, 8),
         PictureFormat::Jpeg, 0, 0, false},
        {"a JPEG whose frame leaves its height to the scan", soi + frame(0xc0, 0, 64), PictureFormat::Jpeg, 0, 0, false},
        {"a JPEG cut inside its frame", soi + frame(0xc0, 8, 8).substr(0, 6), PictureFormat::Jpeg, 0, 0, false},
        {"a JPEG with garbage between its segments", soi + bytes({0xff, 0xe0, 0x00, 0x02, 0x00}) + frame(0xc0, 8, 8), PictureFormat::Jpeg, 0, 0,
         false},
        {"a JPEG segment shorter than its length field", soi + bytes({0xff, 0xe0, 0x00, 0x01}) + frame(0xc0, 8, 8),
         PictureFormat::Jpeg, 0, 0, false},
        {"a PNG cut inside its IHDR", png.substr(0, 20), PictureFormat::Png, 0, 0, false},
        {"a PNG whose first chunk is no IHDR", png.substr(0, 12) + "IDAT" + png.substr(16), PictureFormat::Png, 0, 0,
         false},
        {"a PNG of no width", bombs::pngHeader(0, 5), PictureFormat::Png, 0, 0, false},
        {"a PNG wider than PNG allows", bombs::pngHeader(0x80000000u, 5), PictureFormat::Png, 0, 0, false},
        {"a GIF", "GIF89a\x01\x00\x01\x00", PictureFormat::None, 0, 0, false},
        {"nothing", "", PictureFormat::None, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureHeader h = headerOf(c.bytes);
        // The format is checked for refused headers too: a broken JPEG is still recognised as a
        // JPEG, and only its size is missing.
        EXPECT_EQ(h.format, c.format);
        EXPECT_EQ(h.ok(), c.ok) << (h.problem ? h.problem : "");
        if (!c.ok) continue;
        EXPECT_EQ(h.width, c.width);
        EXPECT_EQ(h.height, c.height);
    }
}

TEST_F(PictureLimits, ASideOver8192OrMoreThan64MegapixelsIsTooMuch) {
    struct Case {
        int width, height;
        bool within;
    };
    // A megapixel is a million here: 8192 x 7812 is 63,995,904 and passes, while one more row
    // gives 64,004,096 and fails. 8000 x 8000 is exactly 64,000,000, so the limit itself is
    // allowed. Zero and negative sides are refused.
    const Case cases[] = {
        {1, 1, true},         {8192, 1, true},      {1, 8192, true},      {8193, 1, false},
        {1, 8193, false},     {8192, 7812, true},   {8192, 7813, false},  {7813, 8192, false},
        {8000, 8000, true},   {8001, 8000, false},  {0, 10, false},       {10, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(withinPictureLimits(c.width, c.height), c.within);
    }
}

TEST_F(PictureLimits, APictureThatClaimsTooMuchIsRefusedBeforeItIsDecodedWithOneLine) {
    // Each would take gigabytes (or overflow the decoder) if decoded.
    write("bomb.png", bombs::blackPng(30000, 30000));
    write("lying.jpg", bombs::lyingJpeg(photo, 30000, 30000));
    // These two differ by one pixel and have very few pixels, so only the limit on a side can tell
    // them apart.
    write("wide.png", bombs::blackPng(8193, 1));
    write("widest.png", bombs::blackPng(8192, 1));
    write("named.png", photo); // a JPEG by its bytes, whatever its name says
    Trace::get().setEnabled(true);
    // Drops what was recorded so far, so that the first renderLines() below holds only the first
    // case's lines.
    Trace::get().take();

    struct Case {
        const char* file;
        const char* claimed;
    };
    for (const Case c : {Case{"bomb.png", "30000x30000"}, Case{"lying.jpg", "30000x30000"}, Case{"wide.png", "8193x1"}}) {
        SCOPED_TRACE(c.file);
        EXPECT_FALSE(TextureCache::get().addImage(c.file));
        EXPECT_FALSE(TextureCache::get().addImage(c.file)) << "asked again";
        Ref<Sprite> control = Sprite::createOrStandIn(c.file);
        ASSERT_TRUE(control);
        EXPECT_EQ(control->getImagePath(), TextureCache::STAND_IN_NAME) << "a control shows the stand-in";
        const std::vector<std::string> lines = renderLines();
        const std::string expected = std::string("the picture '") + c.file + "' claims " + c.claimed +
                                     " pixels, over the limit of 8192 on a side and 64 megapixels; not loaded";
        // Three requests were made for the file, yet exactly one line may appear. The whole
        // message is compared, so a change to its wording must be made here as well.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1) << (lines.empty() ? "" : lines[0]);
    }
    Ref<Texture> widest = TextureCache::get().addImage("widest.png");
    ASSERT_TRUE(widest) << "a side of 8192 is within the limit";
    EXPECT_EQ(widest->pixelWidth(), 8192);
    Ref<Texture> named = TextureCache::get().addImage("named.png");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->pixelWidth(), 8);
}

TEST_F(PictureLimits, TheCacheKeepsToItsBudgetByReleasingWhatOnlyItHolds) {
    constexpr int kSide = 16;
    constexpr std::size_t kPicture = kSide * kSide * 4; // decoded as ARGB
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) desktoptest::writeSolidPng(dir / name, kSide, kSide, 0xff0000ff);
    TextureCache& cache = TextureCache::get();
    EXPECT_EQ(cache.budget(), TextureCache::kDefaultBudgetBytes);
    // A picture is 16 x 16 x 4 = 1024 bytes and the budget 3072: a, b and c fill it exactly, and d
    // would bring it to 4096.
    cache.setBudget(3 * kPicture);
    Trace::get().setEnabled(true);
    Trace::get().take();

    Ref<Texture> a = cache.addImage("a.png");
    Ref<Texture> b = cache.addImage("b.png");
    ASSERT_TRUE(a && b);
    {
        Ref<Texture> c = cache.addImage("c.png"); // shown once, then held by nobody
        ASSERT_TRUE(c);
    }
    EXPECT_EQ(cache.heldBytes(), 3 * kPicture);
    EXPECT_TRUE(renderLines().empty()) << "within the budget";

    Ref<Texture> d = cache.addImage("d.png");
    ASSERT_TRUE(d);
    EXPECT_EQ(cache.size(), 3u) << "c made room for d";
    EXPECT_EQ(cache.heldBytes(), 3 * kPicture);
    // The peak also stays at 3072, so c had gone before d was counted; releasing it afterwards
    // would have left a peak of 4096.
    EXPECT_EQ(cache.peakHeldBytes(), 3 * kPicture);
    EXPECT_EQ(cache.addImage("a.png").get(), a.get()) << "what a scene holds stays";
    const std::vector<std::string> lines = renderLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("decoded pictures reached their budget"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("released 1 that no scene shows"), std::string::npos) << lines[0];

    // An upload is held too: drawing a picture once moves its pixels there.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createHeadless(kSide, kSide);
        ASSERT_TRUE(renderer);
        renderer->drawTexture(*a, Rect(0, 0, kSide, kSide), Size(kSide, kSide), Affine::identity(), colors::White, 255,
                              kBlendAlpha);
        // Were the decoded pixels kept beside the upload, a would count twice and the total would
        // be 4096.
        EXPECT_EQ(cache.heldBytes(), 3 * kPicture) << "the upload took the decoded pixels' place";
        // Over the budget with everything in use: nothing can go, and the load still succeeds.
        Ref<Texture> c = cache.addImage("c.png");
        EXPECT_TRUE(c);
        EXPECT_EQ(cache.size(), 4u);
        EXPECT_EQ(cache.peakHeldBytes(), 4 * kPicture);
        EXPECT_TRUE(renderLines().empty()) << "the budget is logged once";
    }
    // The block has ended, so c has no holder but the cache, yet it still counts: losing its last
    // user does not release a picture by itself.
    EXPECT_EQ(cache.heldBytes(), 4 * kPicture) << "the renderer took its copy back";
    SDL_Quit();
}

} // namespace
