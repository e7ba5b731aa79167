#pragma once
// Shared pieces of the skeleton tests: the fixture folder as content root
// (or a fresh temporary one), the log lines a test caused, and readers of
// skeleton text written inline.
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/reading/AtlasReader.h"
#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/reading/SkeletonJsonReader.h"
#include "engine/skeleton/model/SkeletonLoadLog.h"
#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace skeletontest {

using namespace engine;

inline constexpr float kFrame = 1.0f / 60.0f;

// The fixture folder (SkeletonTestSupport.cpp holds its path).
std::string fixtures();

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        FileUtils::get().setContentRoot(fixtures());
        Trace::get().setEnabled(true);
        Trace::get().take();
    }
    void TearDown() override {
        Trace::get().take();
        Trace::get().setEnabled(false);
        TextureCache::releaseInstance();
        FileUtils::releaseInstance();
        setLogToStderr(true);
        if (!temp_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(temp_, ignored);
        }
    }

    // Every log line of module so far (kept across calls).
    const std::vector<std::string>& logLines(const std::string& module = "skeleton") {
        for (const auto& e : Trace::get().take()) {
            if (e.value("kind", "") == "log") lines_.push_back(e.value("module", "") + ": " + e.value("message", ""));
        }
        filtered_.clear();
        for (const auto& l : lines_) {
            if (l.rfind(module + ": ", 0) == 0) filtered_.push_back(l);
        }
        return filtered_;
    }
    // A log line of module contains every fragment.
    bool logged(std::initializer_list<std::string> fragments, const std::string& module = "skeleton") {
        for (const auto& line : logLines(module)) {
            bool all = true;
            for (const auto& f : fragments) all = all && line.find(f) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    // Forgets the lines so far: the next checks see only newer ones.
    void forgetLog() {
        Trace::get().take();
        lines_.clear();
    }
    std::string allLines() {
        std::string out;
        logLines();
        for (const auto& l : lines_) out += l + "\n";
        return out;
    }

    // A fresh content root of our own, to write broken files into.
    std::filesystem::path useTempRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lettrova-skeleton-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return {};
        temp_ = pattern;
        FileUtils::get().setContentRoot(temp_.string());
        return temp_;
    }
    void writeFile(const std::string& relative, const std::string& text) {
        const auto path = temp_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // The text as a skeleton file, with an optional atlas text (pages not loaded).
    Ref<SkeletonData> readJson(const std::string& json, const std::string& atlasText = "", float scale = 1) {
        Ref<Atlas> atlas;
        if (!atlasText.empty()) {
            SkeletonLoadLog log("test.atlas");
            atlas = AtlasReader::parse(atlasText, log);
            if (atlas) atlas->finish(log);
        }
        return SkeletonJsonReader::read(json, atlas, scale, "test.json");
    }

private:
    std::vector<std::string> lines_;
    std::vector<std::string> filtered_;
    std::filesystem::path temp_;
};

// Drawing on the headless software renderer, into a square window of kSide
// points, over a fresh temporary content root: frame() draws node over the
// background and reads the pixels back.
class HeadlessDrawTest : public SkeletonTest {
protected:
    static constexpr int kSide = 200;

    void SetUp() override {
        SkeletonTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        root = useTempRoot();
        renderer = SdlRenderer::createHeadless(kSide, kSide);
        ASSERT_TRUE(renderer);
    }
    void TearDown() override {
        node.reset();
        TextureCache::releaseInstance();
        renderer.reset();
        SDL_Quit();
        SkeletonTest::TearDown();
    }
    SurfacePtr frame(Color3B background) {
        renderer->clear(background);
        node->visit(*renderer, Affine::identity());
        renderer->present();
        return renderer->readPixels();
    }

    std::filesystem::path root;
    std::unique_ptr<SdlRenderer> renderer;
    Ref<SkeletonNode> node;
};

// The world vertices of every slot, flattened, in slot order.
inline std::vector<float> allVertices(const SkeletonNode& node) {
    std::vector<float> out;
    for (const auto& slot : node.getData().slots) {
        const SkeletonSlot s = node.findSlot(slot.name);
        for (const Vec2& v : s.vertices) {
            out.push_back(v.x);
            out.push_back(v.y);
        }
    }
    return out;
}

} // namespace skeletontest
