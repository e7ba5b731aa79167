/*
 * Builds the panel's sections and turns presses on their switch boxes into stored settings. One
 * table per switch section ties each row's text, tag and setting together. sectionOf hands that
 * table both to addSwitches, which reads the settings and lays the rows, and to writeSwitch, which
 * finds the pressed row by its box's tag. Tags start again in each section, so the handler must
 * name the section the box was built for. Language, audio and match mode are only shown here;
 * acting on their presses is left to the caller's callbacks.
 */
#include "Classes/ZuParentSections.h"

#include "Classes/GSStateButton.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuSettingsKeys.h"
#include "Classes/ZuSettingsSection.h"
#include "Classes/ZuUserData.h"
#include "Classes/localized.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

#include <algorithm>
#include <span>

namespace {

const char* const kCheckboxChecked = "textures/gui/checkbox_checked.png";
const char* const kCheckboxUnchecked = "textures/gui/checkbox_unchecked.png";
const char* const kRadioChecked = "textures/gui/radiobutton_checked.png";
const char* const kRadioUnchecked = "textures/gui/radiobutton.png";
constexpr float kCheckboxHeight = 0.09f;      // of H
constexpr float kLanguageButtonHeight = 1.5f; // of its row label's scaled height
constexpr int kLanguageMenuPriority = -130;

// A language row's text is the English name followed by "Language", its tag
// the language number.
const char* const kLanguageTitle = "Title Language";
const char* const kLanguageKeySuffix = "Language";
const char* const kAudioTitle = "Title Audio";
const char* const kAsInText = "As in";
const char* const kForText = "For";

// A checkbox row that shows a stored switch and writes it when pressed.
struct SwitchRow {
    const char* textKey;
    // Needs to differ only within its section: writeSwitch takes the first row there whose tag
    // matches the box's.
    int tag;
    const char* setting;
    // Handed to getBoolParam as the value to fall back on.
    bool byDefault;
};
const SwitchRow kTextRows[] = {{"Show Text", 0, ZuSettingsKeys::SETTINGS_SHOWTEXT, true},
                               {"Capitalization", 1, ZuSettingsKeys::SETTINGS_CAPITALIZATION, true}};
const SwitchRow kSlideshowRows[] = {{"Slideshow", 0, ZuSettingsKeys::SETTINGS_SLIDESHOW, false}};
const SwitchRow kSoundRows[] = {
    {"Play Background Music", ZuParentSections::kMusicTag, ZuSettingsKeys::SETTINGS_PLAY_BG_MUSIC, false},
    {"Play Pronounciation Sound", 1, ZuSettingsKeys::SETTINGS_PLAY_PRONOUNCE_SOUND, true},
    {"Play Alphabate Sound", 2, ZuSettingsKeys::SETTINGS_PLAY_ALPHBATE_SOUND, true}};
const SwitchRow kMatchHintRows[] = {{"matchme_hint", 0, ZuSettingsKeys::SETTINGS_MATCH_ME_HINT, true}};

// A section of switch rows: its title (none over Match Me's hint) and whether
// the title is shrunk to the panel's width.
struct SwitchSection {
    // Views one of the static tables above, so a SwitchSection can be copied and returned freely
    // without copying rows.
    std::span<const SwitchRow> rows;
    const char* titleKey;
    bool limitedTitle;
};
SwitchSection sectionOf(ZuParentSections::Switches which) {
    switch (which) {
    case ZuParentSections::Switches::Text: return {kTextRows, "Title Text", false};
    case ZuParentSections::Switches::Slideshow: return {kSlideshowRows, "Title Slideshow", true};
    case ZuParentSections::Switches::Sound: return {kSoundRows, "Title Sound", true};
    // Leaves for the return below, which also gives the function a result after the switch.
    case ZuParentSections::Switches::MatchHint: break;
    }
    return {kMatchHintRows, nullptr, false};
}

// The modes' rows in order; a mode is its row's tag.
const char* const kMatchModeKeys[ZuParentSections::kMatchModeCount] = {"matchme_capital", "matchme_small",
                                                                       "matchme_images", "matchme_images_n_letters"};

std::string text(const char* key) { return localized::shared()->getLocString(key); }

engine::Size window() { return ZuAppSettings::getInst()->winSize; }

} // namespace

// Holds the content and the listener by reference, so both must outlive this object.
ZuParentSections::ZuParentSections(engine::Node& content, float contentWidth, GSEventListerner& listener)
    : content_(content), contentWidth_(contentWidth), listener_(listener) {}

float ZuParentSections::languageRoomNeeded() {
    // The size is made an int before the subtraction: with three languages this gives -1 and no
    // extra room, where an unsigned difference would wrap to a huge number. With six languages it
    // gives two extra rows.
    const int beyond = static_cast<int>(ZuLocale::getInst()->locales().size()) - kLanguageRowsRoom;
    if (beyond <= 0) return 0;
    // Has to follow the height addLanguage gives its buttons, and the step its section uses
    // (FromControl), or the room kept would not match the rows built.
    const float controlHeight = kLanguageButtonHeight * ZuSettingsSection::rowLabelHeight(window());
    return static_cast<float>(beyond) * ZuSettingsSection::controlRowStep(controlHeight);
}

GSStateButton* ZuParentSections::addLanguage(engine::Vec2 start, const engine::MenuItem::Callback& onPress) {
    ZuSettingsSection section(content_, start, window(), contentWidth_, ZuSettingsSection::RowStep::FromControl);
    section.addTitle(text(kLanguageTitle), false);

    const Language current = ZuLocale::getInst()->currLocale().type;
    std::vector<const Locale*> rows;
    // Sorting pointers leaves the shared list of locales in its own order.
    for (const Locale& locale : ZuLocale::getInst()->locales()) rows.push_back(&locale);
    // Ascending by settingsRow; two locales with the same number come in no fixed order.
    std::ranges::sort(rows, {}, &Locale::settingsRow);
    GSStateButton* selected = nullptr;
    std::vector<engine::Ref<engine::MenuItem>> buttons;
    for (const Locale* locale : rows) {
        const std::string key = std::string(locale->name) + kLanguageKeySuffix;
        const engine::Label* label = section.addRowLabel(text(key.c_str()), false);
        auto button = GSStateButton::create(engine::Sprite::createOrStandIn(kCheckboxUnchecked), nullptr,
                                            engine::Sprite::createOrStandIn(kCheckboxChecked), onPress);
        if (button) {
            button->setTag(locale->type);
            button->unselected();
            if (locale->type == current) {
                // The current language's button cannot be pressed again while it is disabled. It
                // is returned so that the caller can reach it when the choice changes.
                button->setEnabled(false);
                selected = button;
            }
            buttons.push_back(button);
        }
        // Called even when there is no button, so that the rows after it keep their places.
        section.placeControl(button.get(), kLanguageButtonHeight * label->getScaledSize().height);
    }
    auto menu = engine::Menu::create(buttons);
    // The buttons were placed in the content's coordinates, and a menu at the origin leaves those
    // places true.
    menu->setPosition(0, 0);
    menu->setTouchPriority(kLanguageMenuPriority);
    content_.addChild(menu);
    return selected;
}

void ZuParentSections::addSwitches(Switches which, engine::Vec2 start, const Handler& handler) {
    const SwitchSection switches = sectionOf(which);
    ZuSettingsSection section(content_, start, window(), contentWidth_);
    if (switches.titleKey) section.addTitle(text(switches.titleKey), switches.limitedTitle);
    for (const SwitchRow& row : switches.rows) {
        // Read once, while building: a later change of the setting made elsewhere does not move
        // the box.
        const bool on = ZuUserData::getInst()->getBoolParam(row.setting, row.byDefault);
        addCheckboxRow(section, text(row.textKey), row.tag, on, false, handler);
    }
    // Match Me's hint has a long label beside its box.
    if (which == Switches::MatchHint) section.keepLabelClearOfControl();
}

std::pair<ZuCheckbox*, ZuCheckbox*> ZuParentSections::addAudio(engine::Vec2 start, const Handler& handler) {
    ZuSettingsSection section(content_, start, window(), contentWidth_);
    section.addTitle(text(kAudioTitle), true);
    // One stored switch feeds both boxes: true checks "As in", false checks "For", so exactly one
    // starts checked. They are plain checkboxes with nothing here linking them, so keeping them
    // opposite after a press is the handler's work.
    const bool asIn = ZuUserData::getInst()->getBoolParam(ZuSettingsKeys::SETTINGS_AUDIO, true);
    // The two labels are shown as they stand, not looked up in the localized table like the title.
    ZuCheckbox* asInBox = addCheckboxRow(section, kAsInText, kAsInTag, asIn, false, handler);
    ZuCheckbox* forBox = addCheckboxRow(section, kForText, kForTag, !asIn, false, handler);
    return {asInBox, forBox};
}

std::vector<ZuCheckbox*> ZuParentSections::addMatchMode(engine::Vec2 start, const Handler& handler) {
    ZuSettingsSection section(content_, start, window(), contentWidth_);
    // A stored mode outside 0 to kMatchModeCount - 1 matches no tag below, and then no box starts
    // checked.
    const int mode = ZuUserData::getInst()->getIntParam(ZuSettingsKeys::SETTINGS_MATCH_ME_MODE, kDefaultMatchMode);
    std::vector<ZuCheckbox*> boxes;
    for (int tag = 0; tag < kMatchModeCount; ++tag) {
        ZuCheckbox* box = addCheckboxRow(section, text(kMatchModeKeys[tag]), tag, tag == mode, true, handler);
        // Done inside the loop, right after each row is laid, while that row is the section's
        // latest.
        section.keepLabelClearOfControl();
        // Boxes that failed are left out, so a place in this list is not always the mode; the
        // box's tag is.
        if (box) boxes.push_back(box);
    }
    return boxes;
}

engine::Ref<ZuCheckbox> ZuParentSections::createCheckBox(int tag, int state, bool radio) {
    auto checked = engine::Sprite::createOrStandIn(radio ? kRadioChecked : kCheckboxChecked);
    auto unchecked = engine::Sprite::createOrStandIn(radio ? kRadioUnchecked : kCheckboxUnchecked);
    // The number is cast unchecked, so callers must pass a value of ZuCheckbox::State.
    auto box = ZuCheckbox::create(checked, unchecked, static_cast<ZuCheckbox::State>(state));
    if (!box) return nullptr;
    box->setTag(tag);
    return box;
}

bool ZuParentSections::writeSwitch(Switches which, const GSEvent& event) {
    const ZuCheckbox* box = senderBox(event);
    if (!box) return false;
    for (const SwitchRow& row : sectionOf(which).rows) {
        // Tag 1 is Capitalization under Text but the pronunciation sound under Sound, so a wrong
        // `which` can write another section's setting and still return true.
        if (row.tag != box->getTag()) continue;
        // The new value comes from the event's name, not from asking the box for its state.
        ZuUserData::getInst()->setBoolParam(row.setting, isChecked(event));
        return true;
    }
    return false;
}

// The cast gives null both for an event without a sender and for a sender of another type.
ZuCheckbox* ZuParentSections::senderBox(const GSEvent& event) { return dynamic_cast<ZuCheckbox*>(event.sender); }

// Every name other than EVENT_CHECKED reads as unchecked, so this is meant for a box's own two
// events.
bool ZuParentSections::isChecked(const GSEvent& event) { return event.name == ZuCheckbox::EVENT_CHECKED; }

ZuCheckbox* ZuParentSections::addCheckboxRow(ZuSettingsSection& section, const std::string& label, int tag, bool on,
                                             bool radio, const Handler& handler) {
    section.addRowLabel(label, true);
    auto box = createCheckBox(tag, on ? ZuCheckbox::Checked : ZuCheckbox::Unchecked, radio);
    section.placeControl(box.get(), kCheckboxHeight * window().height);
    if (!box) return nullptr;
    // Both events go to the same handler, which can tell them apart with isChecked.
    for (const char* name : {ZuCheckbox::EVENT_CHECKED, ZuCheckbox::EVENT_UNCHECKED}) {
        box->addEventListener({name, &listener_, handler});
    }
    // The content must hold the box before the local reference ends; that is what keeps the
    // returned plain pointer valid.
    content_.addChild(box);
    return box.get();
}
