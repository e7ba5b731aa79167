// The cost of a frame on the headless software renderer:
//  - EngineFrame: 1,000 sprites with running actions, updated and drawn by
//    the engine (Director::mainLoop between clear and present);
//  - PlainSdlFrame: the same 1,000 moving textured quads drawn by plain SDL
//    calls, the floor the engine is measured against.
//    Argument 1: the sprites turn (textured triangles, SDL_RenderGeometry);
//    argument 0: they only move (upright, SDL_RenderCopyF), where the
//    engine's own share of the frame shows most;
//  - SceneGraphFrame: the same 1,000 sprites with a renderer that draws
//    nothing, so only the engine's own work is timed (scheduler, actions,
//    transforms, the walk of the tree). Argument 2: moving and turning;
//    1: moving; 0: still (turned once, no actions);
//  - HeadlessScript60s: the lettrova runner playing 60 s of game time
//    ("wait 60") on a scene of 50 animated sprites, in wall time.
// Every case reports the C++ heap allocations it makes per frame (SDL's own
// mallocs are not counted).
#include "bench/support/AllocationCount.h"
#include "desktop/Runner.h"
#include "engine/base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

using namespace engine;

constexpr int kWidth = 1280, kHeight = 800;
constexpr int kSprites = 1000;
constexpr int kSide = 32; // sprite picture, pixels
constexpr float kFrame = 1.0f / 60.0f;

// A round 32 x 32 picture with soft edges, and a 4-frame strip of it.
std::filesystem::path makeAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lettrova-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const std::filesystem::path dir = pattern;
    for (int frames : {1, 4}) {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kSide * frames, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < kSide; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < kSide * frames; ++x) {
                const float dx = static_cast<float>(x % kSide) - 15.5f, dy = static_cast<float>(y) - 15.5f;
                const float edge = std::clamp(16.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                const auto alpha = static_cast<std::uint32_t>(edge * 255.0f);
                const std::uint32_t shade = 0x40u * static_cast<std::uint32_t>(x / kSide + 1) & 0xffu;
                row[x] = (alpha << 24) | (0xffu << 16) | (shade << 8) | 0x40u;
            }
        }
        IMG_SavePNG(s.get(), (dir / (frames == 1 ? "ball.png" : "strip.png")).string().c_str());
    }
    return dir;
}

const std::filesystem::path& assets() {
    static const std::filesystem::path dir = makeAssets();
    return dir;
}

Vec2 gridPosition(int i) {
    const int columns = 40;
    return {20.0f + static_cast<float>(i % columns) * 31.0f, 20.0f + static_cast<float>(i / columns) * 31.0f};
}

// Allocations per frame over the timed loop of one benchmark.
class AllocationMeter {
public:
    AllocationMeter() : start_(bench::allocationCount()) {}
    void report(benchmark::State& state, double framesPerIteration = 1) const {
        const auto made = static_cast<double>(bench::allocationCount() - start_);
        state.counters["allocs_per_frame"] =
            made / (static_cast<double>(state.iterations()) * framesPerIteration);
    }

private:
    std::size_t start_;
};

// Takes the draws and does nothing with them.
class NullRenderer : public Renderer {
public:
    void drawTexture(const Texture&, const Rect&, Size, const Affine&, Color3B, std::uint8_t, BlendFunc) override {
    }
    void drawTriangles(const Texture&, std::span<const TriangleVertex>, std::span<const int>, const Affine&,
                       BlendFunc) override {}
    Ref<Texture> createTarget(int, int) override { return nullptr; }
    void pushTarget(Texture&) override {}
    void popTarget() override {}
};

struct Headless {
    Headless() {
        setLogToStderr(false);
        FileUtils::get().setContentRoot(assets().string());
        renderer = SdlRenderer::createHeadless(kWidth, kHeight);
        Director::get().setWinSize({kWidth, kHeight});
        Director::get().setRenderer(renderer.get());
    }
    ~Headless() {
        Director::purge();
        TextureCache::releaseInstance();
        renderer.reset();
        FileUtils::releaseInstance();
    }
    std::unique_ptr<SdlRenderer> renderer;
};

void runSprites(bool moving, bool turning) {
    Ref<Scene> scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        Ref<Sprite> s = Sprite::create("ball.png");
        s->setPosition(gridPosition(i));
        if (!moving && !turning) s->setRotation(30); // still, but not upright
        if (turning) s->runAction(RepeatForever::create(RotateBy::create(2.0f, 360.0f)));
        if (moving) {
            s->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(1.0f, Vec2(12, 6)), MoveBy::create(1.0f, Vec2(-12, -6)))));
        }
        scene->addChild(s);
    }
    Director::get().runWithScene(scene);
}

void EngineFrame(benchmark::State& state) {
    Headless h;
    runSprites(true, state.range(0) != 0);
    const AllocationMeter meter;
    for (auto _ : state) {
        h.renderer->clear();
        Director::get().mainLoop(kFrame);
        h.renderer->present();
    }
    meter.report(state);
    state.counters["sprites"] = kSprites;
}

void SceneGraphFrame(benchmark::State& state) {
    Headless h;
    NullRenderer nothing;
    Director::get().setRenderer(&nothing);
    runSprites(state.range(0) >= 1, state.range(0) == 2);
    const AllocationMeter meter;
    for (auto _ : state) Director::get().mainLoop(kFrame);
    meter.report(state);
    state.counters["sprites"] = kSprites;
    Director::get().setRenderer(nullptr);
}

void PlainSdlFrame(benchmark::State& state) {
    const bool turning = state.range(0) != 0;
    Headless h;
    SDL_Renderer* r = h.renderer->sdlRenderer();
    SurfacePtr picture(IMG_Load((assets() / "ball.png").string().c_str()));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(r, picture.get());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    double t = 0;
    const AllocationMeter meter;
    for (auto _ : state) {
        t += kFrame;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // The same motion as the engine's actions: a turn every 2 s, and 12 x 6
        // points out and back every 2 s.
        const double turn = std::fmod(t, 2.0) / 2.0 * 2.0 * std::numbers::pi;
        const double leg = std::fmod(t, 2.0);
        const float out = static_cast<float>(leg < 1.0 ? leg : 2.0 - leg);
        const float cs = static_cast<float>(std::cos(turn)), sn = static_cast<float>(std::sin(turn));
        for (int i = 0; i < kSprites; ++i) {
            const Vec2 c = gridPosition(i) + Vec2(12 * out, 6 * out);
            if (!turning) {
                const SDL_FRect dst{c.x - 16, static_cast<float>(kHeight) - c.y - 16, 32, 32};
                SDL_RenderCopyF(r, texture, nullptr, &dst);
                continue;
            }
            SDL_Vertex v[4];
            const float corners[4][2] = {{-16, -16}, {16, -16}, {16, 16}, {-16, 16}};
            const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int k = 0; k < 4; ++k) {
                const float x = corners[k][0], y = corners[k][1];
                v[k].position = {c.x + cs * x + sn * y, static_cast<float>(kHeight) - (c.y - sn * x + cs * y)};
                v[k].color = {255, 255, 255, 255};
                v[k].tex_coord = {uv[k][0], uv[k][1]};
            }
            SDL_RenderGeometry(r, texture, v, 4, kIndices, 6);
        }
        SDL_RenderPresent(r);
    }
    meter.report(state);
    SDL_DestroyTexture(texture);
    state.counters["sprites"] = kSprites;
}

// 50 sprites playing a 4-frame animation while they move.
class AnimatedScene : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Ref<Scene> scene = Scene::create();
        std::vector<Ref<SpriteFrame>> frames;
        for (int f = 0; f < 4; ++f) {
            frames.push_back(SpriteFrame::create("strip.png", Rect(static_cast<float>(f * kSide), 0, kSide, kSide)));
        }
        for (int i = 0; i < 50; ++i) {
            Ref<Sprite> s = Sprite::createWithSpriteFrame(frames[0]);
            s->setPosition(gridPosition(i * 13));
            s->runAction(RepeatForever::create(Animate::create(frames, 0.1f)));
            s->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.5f, Vec2(30, 0)), MoveBy::create(0.5f, Vec2(-30, 0)))));
            scene->addChild(s);
        }
        Director::get().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

void HeadlessScript60s(benchmark::State& state) {
    setLogToStderr(false);
    const std::string script = (assets() / "wait60.txt").string();
    std::ofstream(script) << "wait 60\n";
    const std::string assetsDir = assets().string(), dataDir = (assets() / "data").string();
    const AllocationMeter meter;
    for (auto _ : state) {
        std::vector<std::string> args = {"lettrova", "--headless", "--assets", assetsDir, "--data-dir", dataDir,
                                         "--script", script};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        const int status = lettrova::runDesktop(static_cast<int>(argv.size()), argv.data(),
                                                [] { return std::make_unique<AnimatedScene>(); });
        if (status != 0) state.SkipWithError("the run failed");
    }
    // The whole run, start-up included, over its 3,600 frames.
    meter.report(state, 60.0 / static_cast<double>(kFrame));
    state.counters["game_s"] = 60;
}

BENCHMARK(EngineFrame)->ArgName("turning")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneGraphFrame)->ArgName("motion")->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainSdlFrame)->ArgName("turning")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(HeadlessScript60s)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
