#pragma once
// A running scene on a fresh director, touches delivered through its real
// touch dispatcher, and pictures that need no file: for the game's widgets.
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace widgettest {

// A picture of a given size with a name, as if loaded from that file.
class Picture : public engine::Texture {
public:
    Picture(int w, int h, std::string name) : w_(w), h_(h), name_(std::move(name)) {}
    int pixelWidth() const override { return w_; }
    int pixelHeight() const override { return h_; }
    const std::string& sourceName() const override { return name_; }

private:
    int w_, h_;
    std::string name_;
};

inline engine::Ref<engine::Sprite> sprite(const std::string& name, int w = 40, int h = 40) {
    return engine::Sprite::createWithTexture(engine::make<Picture>(w, h, name));
}

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Director::purge();
        engine::Director::get().setWinSize({1000, 500});
        scene = engine::Scene::create();
        engine::Director::get().runWithScene(scene);
    }
    void TearDown() override {
        scene.reset();
        engine::Director::purge();
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::get().mainLoop(1.0f / 60);
    }
    // A replaced scene takes new touches only after a moment: frames until it does.
    static void untilTouchesAreTaken() {
        while (engine::Director::get().getTouchDispatcher().isHoldingNewTouches()) frames(1);
    }
    static void touch(engine::TouchPhase phase, engine::Vec2 at, int id = 0) {
        engine::Director::get().getTouchDispatcher().dispatch(phase, {{id, at}});
    }
    static void tap(engine::Vec2 at) {
        touch(engine::TouchPhase::Began, at);
        touch(engine::TouchPhase::Ended, at);
    }

    engine::Ref<engine::Scene> scene;
};

} // namespace widgettest
