// One headless frame (1280 x 800, the software renderer) of the game's five
// characters (the Find Me skeletons of the content pack):
//  - SkeletonPose: their animations moved on by a frame and posed (bones,
//    slots, deform, world transforms); the goal is at most 0.5 ms (and
//    per_pose, a fifth of it, stays near 3.5 us);
//  - SkeletonDraw: the posed skeletons drawn through the renderer's
//    triangle call, against
//  - PlainSdlSkeletonDraw: the same triangles, already in window pixels,
//    given to SDL_RenderGeometry directly, one call per run of slots as the
//    engine batches them; the engine's goal is at most 1.2 times this;
//  - SkeletonFrame: both, as a game frame does them;
//  - SkeletonRigPose: one rig with two IK legs, a tail along a path and a
//    clipped belly (tests/fixtures/skeleton/runtime/rigs/bench) posed, and
//    SkeletonRigDraw: it drawn, the clipping done;
//  - SkeletonLoad/N: reading character N's files and decoding its pages;
//  - SkeletonLoadBones/N: reading a file of a chain of N bones, each with a
//    slot (per_bone stays flat as N grows: loading is linear), and
//    SkeletonLoadRefused: a file of a million bones, refused.
// Each reports its heap allocations per frame (SDL's own are not counted);
// after the first frame the goal is 0.
#include "bench/support/AllocationCount.h"

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/skeleton/reading/SkeletonJsonReader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

namespace {

using namespace engine;

constexpr int kWidth = 1280, kHeight = 800;
constexpr float kFrame = 1.0f / 60.0f;

constexpr float kCharacterHeight = 280; // pixels, as the game shows them

struct Character {
    const char* folder;
    const char* animation;
    Vec2 place;
};

constexpr Character kCharacters[] = {
    {"monkey", "sit", {150, 400}}, {"chameleon", "idle", {400, 100}}, {"fish", "idle", {650, 400}},
    {"frog", "idle", {900, 100}},  {"kangaroo", "idle", {1100, 400}},
};

const std::string kCharacterRoot = std::string(LETTROVA_ASSETS_DIR) + "/assets_common/textures/findAlphabet";

Ref<SkeletonNode> character(const Character& c) {
    const std::string dir = c.folder;
    Ref<SkeletonNode> node = SkeletonNode::create(dir + "/skeleton.json", dir + "/skeleton.atlas", 1);
    if (!node) std::abort();
    const Rect box = node->getPoseBounds();
    node->setScale(box.size.height > 0 ? kCharacterHeight / box.size.height : 1.0f);
    node->setPosition(c.place);
    node->setAnimation(0, c.animation, true);
    return node;
}

class AllocationMeter {
public:
    AllocationMeter() : start_(bench::allocationCount()) {}
    void report(benchmark::State& state) const {
        state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - start_) /
                                             static_cast<double>(state.iterations());
    }

private:
    std::size_t start_;
};

struct Stage {
    Stage() {
        setLogToStderr(false);
        FileUtils::get().setContentRoot(kCharacterRoot);
        renderer = SdlRenderer::createHeadless(kWidth, kHeight);
        for (const Character& c : kCharacters) nodes.push_back(character(c));
        // Warm up: the buffers grow to their size in the first frames.
        for (int i = 0; i < 3; ++i) frame(true, true);
    }
    ~Stage() {
        nodes.clear();
        TextureCache::releaseInstance();
        renderer.reset();
        FileUtils::releaseInstance();
    }
    void frame(bool pose, bool draw) {
        if (draw) renderer->clear(colors::Black);
        for (const auto& n : nodes) {
            if (pose) n->update(kFrame);
            if (draw) n->visit(*renderer, Affine::identity());
        }
        if (draw) renderer->present();
    }

    std::unique_ptr<SdlRenderer> renderer;
    std::vector<Ref<SkeletonNode>> nodes;
};

void SkeletonPose(benchmark::State& state) {
    Stage stage;
    const AllocationMeter meter;
    for (auto _ : state) stage.frame(true, false);
    meter.report(state);
    // Seconds a character's pose takes (shown as "u" for microseconds).
    state.counters["per_pose"] = benchmark::Counter(static_cast<double>(state.iterations()) * std::size(kCharacters),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The rig of constraints and clipping, alone in the window.
struct RigStage {
    RigStage() {
        setLogToStderr(false);
        FileUtils::get().setContentRoot(LETTROVA_SKELETON_FIXTURES);
        renderer = SdlRenderer::createHeadless(kWidth, kHeight);
        node = SkeletonNode::create("rigs/bench/skeleton.json", "rigs/bench/skeleton.atlas", 1);
        if (!node) std::abort();
        node->setScale(3);
        node->setPosition(640, 200);
        node->setAnimation(0, "walk", true);
        for (int i = 0; i < 3; ++i) draw();
    }
    ~RigStage() {
        node.reset();
        TextureCache::releaseInstance();
        renderer.reset();
        FileUtils::releaseInstance();
    }
    void draw() {
        renderer->clear(colors::Black);
        node->update(kFrame);
        node->visit(*renderer, Affine::identity());
        renderer->present();
    }
    std::unique_ptr<SdlRenderer> renderer;
    Ref<SkeletonNode> node;
};

void SkeletonRigPose(benchmark::State& state) {
    RigStage stage;
    const AllocationMeter meter;
    for (auto _ : state) stage.node->update(kFrame);
    meter.report(state);
    state.counters["constraints"] = static_cast<double>(stage.node->getData().ik.size() + stage.node->getData().paths.size());
}

void SkeletonRigDraw(benchmark::State& state) {
    RigStage stage;
    const AllocationMeter meter;
    for (auto _ : state) {
        stage.renderer->clear(colors::Black);
        stage.node->visit(*stage.renderer, Affine::identity());
        stage.renderer->present();
    }
    meter.report(state);
}

void SkeletonDraw(benchmark::State& state) {
    Stage stage;
    const AllocationMeter meter;
    for (auto _ : state) stage.frame(false, true);
    meter.report(state);
    int batches = 0;
    for (const auto& n : stage.nodes) batches += n->getLastBatchCount();
    state.counters["draw_calls"] = batches;
}

void SkeletonFrame(benchmark::State& state) {
    Stage stage;
    const AllocationMeter meter;
    for (auto _ : state) stage.frame(true, true);
    meter.report(state);
}

// Takes down each call's triangles in window pixels, as SDL wants them.
class Recorder : public Renderer {
public:
    struct Call {
        const Texture* texture;
        BlendFunc blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    void drawTexture(const Texture&, const Rect&, Size, const Affine&, Color3B, std::uint8_t, BlendFunc) override {}
    void drawTriangles(const Texture& texture, std::span<const TriangleVertex> vertices, std::span<const int> indices,
                       const Affine& m, BlendFunc blend) override {
        Call call{&texture, blend, {}, {indices.begin(), indices.end()}};
        for (const TriangleVertex& v : vertices) {
            call.vertices.push_back(SDL_Vertex{{m.a * v.position.x + m.c * v.position.y + m.tx,
                                                kHeight - (m.b * v.position.x + m.d * v.position.y + m.ty)},
                                               SDL_Color{v.r, v.g, v.b, v.a},
                                               {v.uv.x, v.uv.y}});
        }
        calls.push_back(std::move(call));
    }
    Ref<Texture> createTarget(int, int) override { return nullptr; }
    void pushTarget(Texture&) override {}
    void popTarget() override {}
    std::vector<Call> calls;
};

void PlainSdlSkeletonDraw(benchmark::State& state) {
    Stage stage;
    Recorder recorder;
    for (const auto& n : stage.nodes) n->visit(recorder, Affine::identity());
    SDL_Renderer* r = stage.renderer->sdlRenderer();
    // The same pages, uploaded by hand.
    std::map<const Texture*, SDL_Texture*> handles;
    for (const auto& call : recorder.calls) {
        if (handles.count(call.texture)) continue;
        // Decoded again: the game's copy lives in the renderer once drawn.
        SurfacePtr page(IMG_Load(FileUtils::get().fullPathFor(call.texture->sourceName()).c_str()));
        SDL_Texture* h = page ? SDL_CreateTextureFromSurface(r, page.get()) : nullptr;
        if (!h) std::abort();
        SDL_SetTextureScaleMode(h, SDL_ScaleModeLinear);
        handles[call.texture] = h;
    }
    const AllocationMeter meter;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const auto& call : recorder.calls) {
            SDL_Texture* h = handles[call.texture];
            SDL_SetTextureBlendMode(h, call.blend == kBlendAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(r, h, call.vertices.data(), static_cast<int>(call.vertices.size()), call.indices.data(),
                               static_cast<int>(call.indices.size()));
        }
        SDL_RenderPresent(r);
    }
    meter.report(state);
    state.counters["draw_calls"] = static_cast<double>(recorder.calls.size());
    for (auto& [t, h] : handles) SDL_DestroyTexture(h);
}

void SkeletonLoad(benchmark::State& state) {
    setLogToStderr(false);
    FileUtils::get().setContentRoot(kCharacterRoot);
    const Character& c = kCharacters[state.range(0)];
    const std::string dir = c.folder;
    std::size_t bones = 0;
    for (auto _ : state) {
        Ref<SkeletonData> data = SkeletonDataCache::load(dir + "/skeleton.json", dir + "/skeleton.atlas", 1);
        if (!data) state.SkipWithError("not loaded");
        bones = data ? data->bones.size() : 0;
        data.reset();
        // The pages are decoded anew each time, as for a character not seen before.
        TextureCache::releaseInstance();
    }
    state.SetLabel(c.folder);
    state.counters["bones"] = static_cast<double>(bones);
    FileUtils::releaseInstance();
}

// A chain of bones, each the parent of the next and with a slot of its own.
std::string chainOf(int bones) {
    std::string text = R"({"skeleton": {"spine": "4.2.43"}, "bones": [{"name": "b0"})";
    for (int i = 1; i < bones; ++i) text += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + R"(", "x": 1})";
    text += R"(], "slots": [)";
    for (int i = 0; i < bones; ++i) text += (i ? ", " : "") + (R"({"name": "s)" + std::to_string(i) + R"(", "bone": "b)" + std::to_string(i) + R"("})");
    return text + "]}";
}

void SkeletonLoadBones(benchmark::State& state) {
    setLogToStderr(false);
    const int bones = static_cast<int>(state.range(0));
    const std::string text = chainOf(bones);
    for (auto _ : state) {
        Ref<SkeletonData> data = SkeletonJsonReader::read(text, nullptr, 1, "chain.json");
        if (!data) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(data);
    }
    state.counters["per_bone"] = benchmark::Counter(static_cast<double>(state.iterations()) * bones,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void SkeletonLoadRefused(benchmark::State& state) {
    setLogToStderr(false);
    const std::string text = chainOf(1000000);
    for (auto _ : state) {
        Ref<SkeletonData> data = SkeletonJsonReader::read(text, nullptr, 1, "hostile.json");
        if (data) state.SkipWithError("loaded");
    }
}

BENCHMARK(SkeletonPose)->Unit(benchmark::kMicrosecond);
BENCHMARK(SkeletonRigPose)->Unit(benchmark::kMicrosecond);
BENCHMARK(SkeletonRigDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(SkeletonDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainSdlSkeletonDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(SkeletonFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(SkeletonLoad)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(SkeletonLoadBones)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SkeletonLoadRefused)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
