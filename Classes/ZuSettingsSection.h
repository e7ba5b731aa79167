#pragma once
// Lays out one section of the parents' settings panel in the panel's content:
// a title at the start point, then rows downwards, each a label and the
// control beside it. Labels are sized to a share of the window's height and
// kept within a share of the panel's width; the parents' scene makes the
// controls and hands them in to be placed. The section only borrows the
// content node and adds its labels to it; it lives while a section is built.
#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

#include <string>

class ZuSettingsSection {
public:
    // Where the next row's label goes: below the previous label by a share of
    // its control's height, or below the previous control by a share of its
    // own height (the language rows).
    enum class RowStep { FromLabel, FromControl };

    ZuSettingsSection(engine::Node& content, engine::Vec2 start, engine::Size window, float contentWidth,
                      RowStep step = RowStep::FromLabel);

    // A limited title is shrunk to fit the panel's width.
    void addTitle(const std::string& text, bool limited);
    // The next row's label; a limited one is shrunk to a share of the panel's width.
    engine::Label* addRowLabel(const std::string& text, bool limited);
    // Scales the control to the given height and places it beside the last
    // row's label; the caller adds it to the content, or to a menu in it.
    // Without a control (its picture did not load) the row keeps its place,
    // so the rows below do not move.
    void placeControl(engine::Node* control, float height);
    // Shrinks the last row's label when it would reach under its control.
    void keepLabelClearOfControl();

    engine::Node& getContent() const { return content; }

    // A row label's height on this window (one that is not shrunk).
    static float rowLabelHeight(engine::Size window);
    // From one row's label to the next below it, when rows step from controls this high.
    static float controlRowStep(float controlHeight);

private:
    engine::Ref<engine::Label> makeLabel(const std::string& text, float height) const;

    engine::Node& content;
    engine::Vec2 start;
    engine::Size window;
    float contentWidth;
    RowStep step;

    engine::Label* title = nullptr; // children of content
    engine::Label* lastLabel = nullptr;
    engine::Node* lastControl = nullptr;  // null when the last row has none
    float lastControlY = 0;       // where the last row's control is, or would be
    float lastControlHeight = 0;
};
