#pragma once
// The main menu, the first screen and hub of the game. The first menu of a
// process loads the item catalogue behind a splash picture and shows its
// buttons after half a second; later menus are built at once. Three activity
// buttons, the exit button (a rating prompt once, else the more-apps
// overlay), and two buttons that act only after three seconds of holding:
// the parents' area and the maker's new game. The prompt's "rate" answer
// opens the store's rating page only once a grown-up has passed the gate
// (ZuParentGate); the game counts as rated only then.
#include "Classes/GSEvent.h"
#include "Classes/GSEventListerner.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "platform_services/game_services.h"

class ZuNewGameButton;
class ZuParentButton;

class ZuMenuScene : public engine::Layer, public game_services::ui_dialog_observer, public GSEventListerner {
public:
    // Also the tags of the menu items.
    enum ButtonType { AlphabetsButton = 0, ExitButton = 3, MatchMeButton = 4, FindMeButton = 5 };
    static constexpr int MORE_APPS_Z = 5;
    static constexpr int MORE_APPS_TAG = 1045;
    static constexpr unsigned RATE_DIALOG_ID = 1;

    // No menu was built yet in this process (stays true while the catalogue fails).
    static bool firstRun;
    // This process is the app's first run after installation.
    static bool _firstRunEver;

    static engine::Ref<engine::Scene> scene();
    static engine::Ref<ZuMenuScene> create();

    bool init() override;
    std::string typeName() const override { return "ZuMenuScene"; }
    // Everything after the splash: music, greeting, run count, the buttons.
    void delayedInit(float dt);
    // An activity button: its icon at height, its caption with a line above and below.
    engine::Ref<engine::MenuItem> createButton(ButtonType type, float height);

    void onBtnPress(engine::MenuItem* sender);
    void onExitPressed();
    void showMoreAppsOrRateMe();
    void onShortTap(GSEvent event);
    void onLongTap(GSEvent event);
    void ui_on_yes_no_dialog(unsigned id, int answer) override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void onBackKey() override;

    ~ZuMenuScene() override;

private:
    void addSplash();
    void prepareBehindSplash();
    void addBackground();
    engine::Ref<engine::MenuItem> makeExitButton();
    void addHoldButtons();
    void showMoreApps();
    void openAlphabets();
    void openParentsArea();
    // Screens that are not built yet: each notes the press and does nothing else.
    void openMatchMe();
    // One of the Find Me phrases, then a game.
    void openFindMe();

    ZuParentButton* parentButton = nullptr;   // children of this layer
    ZuNewGameButton* newGameButton = nullptr;
    engine::Sprite* splashSprite = nullptr;
    bool exitPending = false;
};
