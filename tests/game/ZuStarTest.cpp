// A star of the fountain on its own: made from a picture or not at all.
#include "WidgetTestSupport.h"

#include "Classes/ZuStar.h"

#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"

#include <filesystem>

namespace {

// Needs the real pack, because a star is made from a picture file found through the search path.
class StarTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        const std::filesystem::path pack(LETTROVA_ASSETS_DIR);
        if (!std::filesystem::exists(pack / "assets_common" / "textures" / "match" / "effects")) GTEST_SKIP() << "no content pack";
        WidgetTest::SetUp();
        engine::FileUtils::get().setContentRoot(pack.string());
        engine::FileUtils::get().addSearchPath("assets_common");
        engine::Trace::get().setEnabled(true);
        // Emptied once at the start, so lines logged while setting up are not taken for the
        // star's.
        engine::Trace::get().take();
    }
    // Empties the trace and switches it off before the file service and the base are taken down.
    void TearDown() override {
        engine::Trace::get().take();
        engine::Trace::get().setEnabled(false);
        engine::FileUtils::releaseInstance();
        WidgetTest::TearDown();
    }
};

TEST_F(StarTest, AStarIsMadeStillFromItsPictureOrNotAtAllWithALogLine) {
    const engine::Ref<ZuStar> star = ZuStar::create("textures/match/effects/star_blue1.png");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getImagePath(), "textures/match/effects/star_blue1.png");
    EXPECT_EQ(star->velocity, engine::Vec2(0, 0));
    EXPECT_EQ(star->typeName(), "ZuStar");
    // Drops what the successful star left behind, so the search below covers the two failed ones.
    engine::Trace::get().take();

    EXPECT_EQ(ZuStar::create("textures/match/effects/no_such_star.png"), nullptr);
    EXPECT_EQ(ZuStar::create(nullptr), nullptr);
    bool logged = false;
    for (const auto& e : engine::Trace::get().take()) {
        // The line has to name the missing picture; a line about the null path alone would not
        // count.
        if (e.value("kind", "") == "log" && e.value("message", "").find("no_such_star") != std::string::npos) logged = true;
    }
    EXPECT_TRUE(logged);
}

} // namespace
