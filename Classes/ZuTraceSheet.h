#pragma once
// The board a letter is traced on: the paper, its four writing lines, a pale
// guide of every stroke of the case (the stroke to trace tinted, dotted along
// its middle, with an arrow showing which way), and the strokes traced so far
// in the letter's colour. All of it is drawn into one picture (a
// RenderTexture, tag PICTURE_TAG) each time it changes, so a frame draws it
// as one quad.
//
// The sheet is a node at the window's centre; its children (the trace screen
// adds the finger's ink and the start dot) use window points less that
// centre, which local() gives. Without the board picture the stand-in is
// stretched in its place.
#include "Classes/ZuInkNode.h"
#include "Classes/ZuTraceStrokes.h"

#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <vector>

class ZuTraceSheet : public engine::Node {
public:
    static constexpr int PICTURE_TAG = 10;
    static constexpr float INK_OF_HEIGHT = 0.046f; // the width of ink, of H

    // The board `height` points high in a window of that size.
    static engine::Ref<ZuTraceSheet> create(engine::Size window, float height);
    using engine::Node::init;
    bool init(engine::Size window, float height);
    std::string typeName() const override { return "ZuTraceSheet"; }

    // The writing lines of a box `side` points high whose bottom lies at `bottom`.
    void setLines(const ZuTraceStrokes::Lines& lines, float bottom, float side);
    // Draws the case anew: strokes (window points) before `current` traced in
    // `ink`, the one at `current` to trace, the rest as guide.
    void show(const std::vector<std::vector<engine::Vec2>>& strokes, int current, engine::Color3B ink);

    engine::Vec2 local(engine::Vec2 window) const { return window - getPosition(); }

private:
    void addStrokeToTrace(const std::vector<engine::Vec2>& local, engine::Color3B ink);
    void drawPicture();

    engine::Size window_;
    engine::Ref<engine::Sprite> board_;
    // Drawn into the picture around its centre; not in the tree.
    engine::Ref<ZuInkNode> rules_;
    engine::Ref<ZuInkNode> guide_;
    engine::Ref<ZuInkNode> traced_;
    engine::Ref<ZuInkNode> arrow_;
    engine::Ref<engine::RenderTexture> picture_;
};
