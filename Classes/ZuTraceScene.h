#pragma once
// Tracing a letter: the letter is drawn large on writing lines as a soft
// guide made from its strokes, and the child traces it stroke by stroke with
// a finger, first the capital, then the small letter (Spanish "Ch" and "LL"
// as their two letters in turn). The stroke to trace shows a start dot and an
// arrow; the finger lays down ink while it follows the stroke. A stroke counts
// when the finger starts at its start, moves its way and stays near it over
// most of its length; anything else leaves no ink past the tolerance and a
// pulse of the start dot as a hint, never a scolding sound. A traced case is
// named and praised, with a short celebration; after both, a "next letter"
// button. The home button and the back key go back to the letter's page.
//
// One finger traces: a second one is ignored, and a cancelled touch ends its
// stroke without counting it. The stroke data is shared with the page that
// opened the screen.
#include "Classes/ZuInkNode.h"
#include "Classes/ZuStrokeFollower.h"
#include "Classes/ZuTraceSheet.h"
#include "Classes/ZuTraceStrokes.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace engine {
class MenuItem;
class Touch;
} // namespace engine

class ZuTraceScene : public engine::Layer {
public:
    static constexpr int HOME_TAG = 0;
    static constexpr int NEXT_LETTER_TAG = 1;
    // Over the board (ZuTraceSheet, its picture tag 10): the finger's ink of
    // the drag under way and the start dot, both ZuInkNodes.
    static constexpr int SHEET_TAG = 9;
    static constexpr int INK_TAG = 13;
    static constexpr int START_DOT_TAG = 15;

    // Null when there are no strokes for the letter (an index outside the
    // alphabet is logged and traces the first letter).
    static engine::Ref<engine::Scene> scene(int letterIndex, engine::Ref<ZuTraceStrokes> strokes);
    static engine::Ref<ZuTraceScene> create(int letterIndex, engine::Ref<ZuTraceStrokes> strokes);

    ~ZuTraceScene() override;
    using engine::Layer::init;
    bool init(int letterIndex, engine::Ref<ZuTraceStrokes> strokes);
    std::string typeName() const override { return "ZuTraceScene"; }
    // Adds letter, case, strokes (window points), current and done.
    void describe(nlohmann::json& out) const override;

    void onBtnPress(engine::MenuItem* sender);
    // Back to the page of the letter.
    void GoBack();
    void onBackKey() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;

private:
    // Steps of init.
    void addBackground();
    void addSheet();
    void addButtons();
    engine::Ref<engine::MenuItem> makeButton(const char* normal, const char* pressed, int tag, bool bottomRight);

    // The strokes of the case in window points, on the board from the first.
    void showCase(bool upper);
    void layOutStrokes();
    // The board, the start dot and the follower for the stroke to trace.
    void showCurrentStroke();

    void endDrag(bool cancelled);
    void acceptStroke();
    void refuseStroke();
    void hintStart();
    // The one place a traced case is known.
    void onCaseTraced();
    void celebrate();
    void showNextCase();

    const std::string& form() const;
    engine::Touch* trackedAmong(const std::vector<engine::Touch*>& touches) const;

    int letterIndex_ = 0;
    engine::Ref<ZuTraceStrokes> data_;
    engine::Size winSize_;
    bool upper_ = true;
    std::vector<std::vector<engine::Vec2>> strokes_; // window points, start to end
    int current_ = 0;
    bool done_ = false;
    float boxSide_ = 0;      // S: the unit box in points
    engine::Vec2 boxOrigin_; // its lower-left corner in the window
    float tolerance_ = 0;

    engine::Ref<ZuTraceSheet> sheet_;
    engine::Ref<ZuInkNode> ink_;
    engine::Ref<ZuInkNode> startDot_;
    engine::Ref<engine::MenuItem> nextButton_;

    ZuStrokeFollower follower_;
    engine::Ref<engine::Touch> tracked_;
    bool hinted_ = false; // this drag already pulsed the start dot
};
