#pragma once
// Shared pieces of the engine core tests: a renderer that only records, a
// node that logs when it is drawn or freed, and a fixture that gives every
// test a fresh director with a running scene.
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/input/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coretest {

using namespace engine;

inline constexpr float kFrame = 1.0f / 60.0f;

class TargetTexture : public Texture {
public:
    TargetTexture(int w, int h) : w_(w), h_(h) {}
    int pixelWidth() const override { return w_; }
    int pixelHeight() const override { return h_; }
    const std::string& sourceName() const override { return name_; }

private:
    int w_, h_;
    std::string name_;
};

class CountingRenderer : public Renderer {
public:
    void drawTexture(const Texture&, const Rect&, Size, const Affine&, Color3B, std::uint8_t,
                     BlendFunc) override {
        ++draws;
    }
    void drawTriangles(const Texture&, std::span<const TriangleVertex>, std::span<const int>, const Affine&,
                       BlendFunc) override {
        ++draws;
    }
    Ref<Texture> createTarget(int w, int h) override { return make<TargetTexture>(w, h); }
    void pushTarget(Texture&) override { ++targetDepth; }
    void popTarget() override { --targetDepth; }
    void pushClip(const Rect& r) override {
        clips.push_back(r);
        ++clipDepth;
    }
    void popClip() override { --clipDepth; }

    int draws = 0;
    int targetDepth = 0;
    int clipDepth = 0;
    std::vector<Rect> clips;
};

// Records its name when drawn and sets a flag when freed.
class Probe : public Node {
public:
    static Ref<Probe> create(std::string name, std::vector<std::string>* drawLog = nullptr,
                             bool* freed = nullptr) {
        Ref<Probe> p = make<Probe>();
        p->name = std::move(name);
        p->drawLog = drawLog;
        p->freed = freed;
        return p;
    }
    ~Probe() override {
        if (freed) *freed = true;
    }
    void draw(Renderer&, const Affine& toTarget) override {
        lastTransform = toTarget;
        if (drawLog) drawLog->push_back(name);
    }

    std::string name;
    std::vector<std::string>* drawLog = nullptr;
    bool* freed = nullptr;
    Affine lastTransform;
};

// A fresh director per test with a running scene of window size 1000 x 500.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        Director::purge();
        Director::get().setWinSize({1000, 500});
        scene = Scene::create();
        Director::get().runWithScene(scene);
    }
    void TearDown() override {
        scene.reset();
        Director::purge();
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::get().mainLoop(kFrame);
    }
    // A replaced scene takes new touches only after a moment: frames until it does.
    static void untilTouchesAreTaken() {
        while (Director::get().getTouchDispatcher().isHoldingNewTouches()) frames(1);
    }
    static void touch(TouchPhase phase, Vec2 at, int id = 0) {
        Director::get().getTouchDispatcher().dispatch(phase, {{id, at}});
    }
    static void tap(Vec2 at, int id = 0) {
        touch(TouchPhase::Began, at, id);
        touch(TouchPhase::Ended, at, id);
    }

    Ref<Scene> scene;
};

} // namespace coretest
