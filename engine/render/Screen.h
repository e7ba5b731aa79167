#pragma once
// The screen the game draws on: its size in points (the window size every
// layout works from) and the renderer that draws it, when there is one. The
// director sets both; scenes, layers and render textures read them.
#include "engine/base/Geometry.h"

namespace engine {

class Renderer;

class Screen {
public:
    static Screen& get();

    // Sizes that are not positive are ignored.
    void setSize(Size points);
    Size getSize() const { return size_; }
    // The most pixels a picture made for the screen (a text, an outline drawn
    // off-screen) needs: the screen's own, however small the screen. Larger
    // ones are made smaller and shown scaled up, so a window's shape cannot
    // make them cost more than the window does.
    double pictureLimit() const;

    // Null without a renderer (unit tests), so render textures stay empty.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

private:
    Screen() = default;
    Size size_{1280, 800};
    Renderer* renderer_ = nullptr;
};

} // namespace engine
