#pragma once
// The sections of the parents' area's panel, each built into the panel's
// content from its start point: the language choice (a row per content
// language, in the order of the locales' settings rows), text, slideshow,
// sound and, for English, the audio variant; over Match Me its mode and its
// hint. A switch row shows a stored setting; pressed, its box tells the
// handler the scene gave, which writes it through writeSwitch. A control
// whose picture is missing becomes the stand-in (logged by the engine).
#include "Classes/GSEvent.h"
#include "Classes/GSEventListerner.h"
#include "Classes/ZuCheckbox.h"

#include "engine/base/Geometry.h"
#include "engine/ui/MenuItem.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class GSStateButton;
class ZuSettingsSection;

class ZuParentSections {
public:
    using Handler = std::function<void(GSEvent)>;
    // The sections made of switch rows alone.
    enum class Switches { Text, Slideshow, Sound, MatchHint };
    static constexpr int kMusicTag = 0; // the sound section's music box
    static constexpr int kAsInTag = 0;  // the audio section's two boxes
    static constexpr int kForTag = 1;
    static constexpr int kMatchModeCount = 4; // the modes' boxes, tagged by mode
    static constexpr int kDefaultMatchMode = 3;

    // Builds into the panel's content, contentWidth wide; the boxes' events
    // are recorded for `listener`, so none reaches it once it is gone.
    ZuParentSections(engine::Node& content, float contentWidth, GSEventListerner& listener);

    // The language section has room for this many rows above the text section;
    // each language beyond them needs the height languageRoomNeeded() says.
    static constexpr int kLanguageRowsRoom = 4;
    static float languageRoomNeeded();

    // The language rows' buttons in a menu of their own; the button of the
    // current language is disabled and returned (null when none is).
    GSStateButton* addLanguage(engine::Vec2 start, const engine::MenuItem::Callback& onPress);
    void addSwitches(Switches which, engine::Vec2 start, const Handler& handler);
    // The "As in" and the "For" box (either null when it cannot be made).
    std::pair<ZuCheckbox*, ZuCheckbox*> addAudio(engine::Vec2 start, const Handler& handler);
    // The modes' radio boxes that could be made.
    std::vector<ZuCheckbox*> addMatchMode(engine::Vec2 start, const Handler& handler);

    // A checkbox (or radio box) in state 0 checked, 1 unchecked, tagged.
    static engine::Ref<ZuCheckbox> createCheckBox(int tag, int state, bool radio);
    // Writes the switch of the row whose box sent the event, as the box now
    // shows it; false for a box of no row of that section.
    static bool writeSwitch(Switches which, const GSEvent& event);
    // The box that sent the event, or null.
    static ZuCheckbox* senderBox(const GSEvent& event);
    static bool isChecked(const GSEvent& event);

private:
    // A row of a label and a box that shows `on`, heard by the handler; null
    // when the box could not be made (its row keeps its place).
    ZuCheckbox* addCheckboxRow(ZuSettingsSection& section, const std::string& label, int tag, bool on, bool radio,
                               const Handler& handler);

    engine::Node& content_;
    float contentWidth_;
    GSEventListerner& listener_;
};
