#pragma once
// Match Me, the memory game. Without a level it shows the level selection
// (three difficulties); a level deals 2, 3 or 4 pairs of cards that fly in
// face up, turn face down after a few seconds and are then matched two at a
// time. Every try is answered by a spoken phrase; the last pair starts a
// celebration (balloons or a star fountain), applause, a compliment and a
// new deal of the same level.
//
// The scene owns everything through its node tree; its lists only borrow
// children. The parents' settings are laid over the level selection as a
// child layer; while it is open the scene's menus and back key rest.
#include "Classes/GSEvent.h"
#include "Classes/GSEventListerner.h"
#include "Classes/ZuCard.h"
#include "Classes/ZuMatchMeCelebration.h"
#include "Classes/ZuStar.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

#include <array>
#include <string>
#include <vector>

class ZuMatchMeScene : public engine::Layer, public GSEventListerner {
public:
    // A negative level stands for the level selection.
    enum Difficulty : int { Beginner = 0, Intermediate = 1, Advanced = 2 };

    // Seconds between the second card of a try and its spoken result.
    static constexpr float CARD_RESULT_SOUND_DELAY = 0.75f;
    // Seconds a card takes to fly to its place.
    static constexpr float TIME_CARDS_APPEAR = 1.0f;

    static constexpr int REFRESH_TAG = 100;
    static constexpr int HOME_TAG = 101;
    static constexpr int SETTINGS_TAG = 102;

    static engine::Ref<engine::Scene> scene(int level);
    static engine::Ref<ZuMatchMeScene> create(int level);

    using engine::Layer::init;
    virtual bool init(int level);
    std::string typeName() const override { return "ZuMatchMeScene"; }
    // Adds "level" and "inGame".
    void describe(nlohmann::json& out) const override;

    void startGame(Difficulty difficulty);
    void addCards();
    // The first card with this tag, or null.
    ZuCard* getCardByTag(int tag) const;

    void onCardPressed(engine::MenuItem* sender);
    void onCardOpened(GSEvent event);
    void onCardClosed(GSEvent event);
    void onBtnPress(engine::MenuItem* sender);
    void onSettingsClosed();
    void gotoMainMenu();
    void restart();
    void onFinish();
    void onBackKey() override;

    // Feedback and the celebration.
    void playMatchSound();
    void playNotMatchSound();
    void showCompletionEffects();
    // Its two kinds by the draw r: 0 yellow or 1 pink balloons, 2 yellow or 3 blue stars.
    void releaseBalloons(int colour);
    void startStarFountain(int colour);
    void showBalloonBlast(engine::Sprite* balloon);
    void updateStars(float dt);
    void playCompletionSound();

    ~ZuMatchMeScene() override;

private:
    // init's steps
    void addBackground();
    void addTopMenu();
    // A corner button of the top menu, pressed through onBtnPress.
    engine::Ref<engine::MenuItem> makeButton(const char* picture, const char* pressed, int tag);
    void showLevelSelection();
    engine::Ref<engine::Label> addLevelLabel(const char* key, float x);
    // startGame's steps
    void removeLevelSelection();
    void layOutTable(Difficulty difficulty);
    void shufflePositions();
    engine::MenuItem* touchTargetOf(int tag) const;
    // Lays the parents' Match Me settings over the level selection.
    void openSettings();
    // A timed callback on the scene: runs fn after seconds.
    void after(float seconds, std::function<void()> fn);

    Difficulty level = Beginner;
    engine::Ref<engine::Sprite> background;
    engine::Ref<engine::Menu> topMenu;
    engine::Ref<engine::Menu> levelMenu; // null once a game has started
    engine::Ref<engine::Menu> cardsMenu;
    engine::Size cardSize;
    std::vector<engine::Vec2> positions;
    std::vector<engine::Ref<ZuCard>> cards;
    std::vector<ZuCard*> openCards; // turned up by the player, not matched or turned back; at most 2
    engine::Ref<engine::Label> beginnerLabel;
    engine::Ref<engine::Label> intermediateLabel;
    engine::Ref<engine::Label> advancedLabel;
    std::array<float, 3> closeDelays{};
    engine::Ref<engine::MenuItem> refreshButton;
    engine::Ref<engine::MenuItem> settingsButton;
    int inGame = 0;
    std::vector<ZuStar*> stars;
    float starGravity = 0;
};
