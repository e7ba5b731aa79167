/*
 * Lays out one section of a settings panel downwards from its start: a title, then rows of a label
 * with a control beside it. Each row is placed from what the previous one left in lastLabel,
 * lastControlHeight and lastControlY, so calls must come in reading order: addTitle, then
 * addRowLabel and placeControl for each row. Heights are shares of the window's height, while the
 * limits on long texts are shares of the content width.
 */
#include "Classes/ZuSettingsSection.h"

#include "Classes/ZuAppSettings.h"

namespace {

constexpr float kLabelFontSize = 32;
constexpr engine::Color3B kLabelColor{0, 0, 0};
constexpr engine::Vec2 kLabelAnchor{0, 0.5f};

constexpr float kTitleHeight = 0.075f;     // of H
constexpr float kTitleMostWidth = 0.95f;   // of the content width, for limited titles
constexpr float kRowLabelHeight = 0.06f;   // of H
constexpr float kRowLabelMostWidth = 0.8f; // of the content width, for limited rows
constexpr float kFirstRowBelowTitle = 1.3f;   // of the title's scaled height
// Equals kRowBelowControl less kControlRaise, so both row steps put the next label at the same y:
// with a label at 500 and a control 80 high, 500 - 100 and 520 - 120 both give 400. Changing one
// of the three alone makes the two steps differ.
constexpr float kRowBelowLabel = 1.25f;       // of the previous control's scaled height
constexpr float kRowBelowControl = 1.5f;      // of the previous control's scaled height
constexpr float kControlX = 0.525f;           // of W
constexpr float kControlRaise = 0.25f;        // of the control's scaled height, above its label's y
constexpr float kClearOfControl = 0.5f;       // of the control's scaled width, left of its left edge
constexpr float kLabelWidthBesideControl = 0.85f; // of the control's x


// Uniform scale that gives the node the width; nothing for an empty node.
void fitWidth(engine::Node& node, float width) {
    // Starts from the unscaled width and so replaces the scale that makeLabel set for the height;
    // a label narrowed this way also becomes lower.
    if (node.getContentSize().width > 0) node.setScale(width / node.getContentSize().width);
}

} // namespace

ZuSettingsSection::ZuSettingsSection(engine::Node& content_, engine::Vec2 start_, engine::Size window_,
                                     float contentWidth_, RowStep step_)
    : content(content_), start(start_), window(window_), contentWidth(contentWidth_), step(step_) {}

engine::Ref<engine::Label> ZuSettingsSection::makeLabel(const std::string& text, float height) const {
    auto label = engine::Label::create(text, ZuAppSettings::getInst()->uiFont, kLabelFontSize);
    label->setColor(kLabelColor);
    label->setAnchorPoint(kLabelAnchor);
    if (label->getContentSize().height > 0) label->setScale(height / label->getContentSize().height);
    return label;
}

void ZuSettingsSection::addTitle(const std::string& text, bool limited) {
    auto label = makeLabel(text, kTitleHeight * window.height);
    if (limited && label->getScaledSize().width > kTitleMostWidth * contentWidth) {
        fitWidth(*label, kTitleMostWidth * contentWidth);
    }
    label->setPosition(start);
    content.addChild(label);
    title = label;
}

engine::Label* ZuSettingsSection::addRowLabel(const std::string& text, bool limited) {
    auto label = makeLabel(text, kRowLabelHeight * window.height);
    if (limited && label->getScaledSize().width > kRowLabelMostWidth * contentWidth) {
        fitWidth(*label, kRowLabelMostWidth * contentWidth);
    }
    float y = start.y;
    if (lastLabel) {
        y = step == RowStep::FromLabel ? lastLabel->getPosition().y - kRowBelowLabel * lastControlHeight
                                       : lastControlY - kRowBelowControl * lastControlHeight;
    } else if (title) {
        // A title narrowed to its limit is lower too, so the first row moves up with it. In a
        // window 800 high, a title at full size is 60 high and the first label stands 78 below it.
        y = title->getPosition().y - kFirstRowBelowTitle * title->getScaledSize().height;
    }
    label->setPosition(start.x, y);
    content.addChild(label);
    lastLabel = label;
    // Forgets the previous row's control, so that keepLabelClearOfControl cannot measure this
    // label against it.
    lastControl = nullptr;
    return label;
}

// Records the height and y before looking at the control, so a null control still leaves its room
// in the row for the next label to step past. The control is scaled and positioned here but not
// added to the content.
void ZuSettingsSection::placeControl(engine::Node* control, float height) {
    lastControlHeight = height;
    const float labelY = lastLabel ? lastLabel->getPosition().y : start.y;
    lastControlY = labelY + kControlRaise * height;
    lastControl = control;
    if (!control) return;
    if (control->getContentSize().height > 0) control->setScale(height / control->getContentSize().height);
    control->setPosition(kControlX * window.width, lastControlY);
}

float ZuSettingsSection::rowLabelHeight(engine::Size window) { return kRowLabelHeight * window.height; }

// The distance from one label to the next when a control of this height stands between them: the
// control sits 0.25 of its height above its label and the next label 1.5 below the control, so a
// height of 80 gives 100.
float ZuSettingsSection::controlRowStep(float controlHeight) { return (kRowBelowControl - kControlRaise) * controlHeight; }

// Call it after placeControl for the same row; before that lastControl is null and nothing
// happens.
void ZuSettingsSection::keepLabelClearOfControl() {
    if (!lastLabel || !lastControl) return;
    const float controlWidth = lastControl->getScaledSize().width;
    const float controlLeft = lastControl->getPosition().x - 0.5f * controlWidth;
    const float labelRight = lastLabel->getPosition().x + lastLabel->getScaledSize().width;
    if (labelRight > controlLeft - kClearOfControl * controlWidth) {
        fitWidth(*lastLabel, kLabelWidthBesideControl * lastControl->getPosition().x);
    }
}
