#pragma once
// The parents' area: a title tab, a back button, links to the developer
// (suggestion mail, social pages, website, rating, more apps) and a panel of
// settings that scrolls up and down, with a scroll bar beside it. Opened from
// the main menu it is a scene of its own with the sections that shape the
// letter pages, the language choice and, last, what the child has done with
// each letter (ZuProgressSection); opened from Match Me it is a layer
// laid over the game with the two Match Me sections, and its back button
// tells the game through EVENT_CLOSE before taking the layer away. Over Match
// Me, a tap from a child, every link out (and every app of its more-apps
// overlay) waits behind the grown-ups' gate; from the menu, where the area
// opens only after a three-second hold, they open at once.
//
// Every control writes its setting at once; there is nothing to apply or
// cancel. A missing picture leaves its control out (the engine logs it).
#include "Classes/GSEvent.h"
#include "Classes/GSEventDispatcher.h"
#include "Classes/GSEventListerner.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuParentSections.h"
#include "Classes/ZuSettingsKeys.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

#include <vector>

namespace engine {
class Label;
}
class GSStateButton;
class ZuCheckbox;
class ZuScrollBar;

class ZuParentControlScene : public engine::Layer, public GSEventListerner, public GSEventDispatcher {
public:
    enum From { MainMenu = 0, MatchMe = 1 };
    // Also the tags of the buttons.
    enum ButtonType {
        Back = 0,
        Suggest = 1,
        Facebook = 2,
        Twitter = 3,
        GooglePlus = 4,
        Mail = 5,
        Website = 6,
        RateMe = 7,
        MoreApps = 8,
        ShareCommon = 9
    };

    // The settings keys, kept in ZuSettingsKeys for the code below this scene.
    static constexpr const char* SETTINGS_MATCH_ME_MODE = ZuSettingsKeys::SETTINGS_MATCH_ME_MODE;
    static constexpr const char* SETTINGS_MATCH_ME_HINT = ZuSettingsKeys::SETTINGS_MATCH_ME_HINT;
    static constexpr const char* SETTINGS_AUDIO = ZuSettingsKeys::SETTINGS_AUDIO;
    static constexpr const char* SETTINGS_SLIDESHOW = ZuSettingsKeys::SETTINGS_SLIDESHOW;
    static constexpr const char* SETTINGS_CAPITALIZATION = ZuSettingsKeys::SETTINGS_CAPITALIZATION;
    static constexpr const char* SETTINGS_SHOWTEXT = ZuSettingsKeys::SETTINGS_SHOWTEXT;
    static constexpr const char* SETTINGS_PLAY_ALPHBATE_SOUND = ZuSettingsKeys::SETTINGS_PLAY_ALPHBATE_SOUND;
    static constexpr const char* SETTINGS_PLAY_PRONOUNCE_SOUND = ZuSettingsKeys::SETTINGS_PLAY_PRONOUNCE_SOUND;
    static constexpr const char* SETTINGS_PLAY_BG_MUSIC = ZuSettingsKeys::SETTINGS_PLAY_BG_MUSIC;

    // "ZuParentControlScene_close", sent by GoBack before the scene goes.
    static const char* const EVENT_CLOSE;

    // The area as opened from the main menu, in a scene of its own.
    static engine::Ref<engine::Scene> scene();
    // Match Me adds create(MatchMe) as its child and listens to EVENT_CLOSE.
    static engine::Ref<ZuParentControlScene> create(From from);

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onBackKey() override;
    using engine::Layer::init;
    virtual bool init(From from);
    std::string typeName() const override { return "ZuParentControlScene"; }

    // Tells EVENT_CLOSE, then back to the menu (own scene) or out of the
    // parent (overlay); safe from inside this scene's own button handler.
    void GoBack();
    void onBtnPress(engine::MenuItem* sender);
    // A link button of the type's picture and size, tagged with the type.
    engine::Ref<engine::MenuItem> createShareButton(ButtonType type);
    // A checkbox (or radio box) in state 0 checked, 1 unchecked, tagged; null
    // when a picture is missing.
    engine::Ref<ZuCheckbox> createCheckBox(int tag, int state, bool radio);

    void onTextCheckboxPressed(GSEvent event);
    void onSlideshowCheckboxPressed(GSEvent event);
    void onSoundeCheckboxPressed(GSEvent event);
    void onAudioCheckboxPressed(GSEvent event);
    void onMatchHintCheckboxPressed(GSEvent event);
    void onMatchModeCheckboxPressed(GSEvent event);

    void addLanguageSelection(engine::ScrollView* view, engine::Vec2 start);
    void addTextSetup(engine::ScrollView* view, engine::Vec2 start);
    void addSlideshowSetup(engine::ScrollView* view, engine::Vec2 start);
    void addSoundSetup(engine::ScrollView* view, engine::Vec2 start);
    void addAudioSetup(engine::ScrollView* view, engine::Vec2 start);
    void addMatchModeSetup(engine::ScrollView* view, engine::Vec2 start);
    void addMatchHintSetup(engine::ScrollView* view, engine::Vec2 start);
    // What the child has done with each letter: the last section from the menu.
    void addProgressSection(engine::ScrollView* view, engine::Vec2 start);

    void onLanguageBtnPress(engine::MenuItem* sender);
    // Stores the language, loads its texts, makes it the content language
    // and rebuilds this scene in it.
    void selectLanguage(const Language& language);

    ~ZuParentControlScene() override;

private:
    using Handler = void (ZuParentControlScene::*)(GSEvent);

    // The external action of a link button's tag.
    void openLink(int tag);

    void addBackground();
    void addPanel();
    void addSections();
    void addScrollBar();
    bool hasAudioSection() const;
    // Where the progress section starts, before the sections are raised to make room for it.
    engine::Vec2 progressStart() const;
    // The sections' builder on the panel's content; their boxes tell this scene.
    ZuParentSections sections(engine::ScrollView& view);
    // A handler of the sections that calls one of this scene's.
    ZuParentSections::Handler handler(Handler method);

    engine::Size viewSize;
    engine::Size contentSize;
    // Children of this layer or of the panel's content.
    GSStateButton* selectedLanguageButton = nullptr;
    ZuScrollBar* scrollBar = nullptr; // the track and the thumb
    engine::ScrollView* scrollView = nullptr;
    float panelHeight = 0;
    float sectionsRaise = 0; // how far every section stands above its place, for the progress section
    float languageRaise = 0; // how much further the language section stands, for its rows beyond its room
    ZuCheckbox* asInCheckbox = nullptr;
    ZuCheckbox* forCheckbox = nullptr;
    std::vector<ZuCheckbox*> matchModeCheckboxes;
    From from = MainMenu;
};
