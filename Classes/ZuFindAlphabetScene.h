#pragma once
// Find Me, the find-the-letter game: five answer buttons with letters of the
// content alphabet, a card with the target letter, and an animal character.
// A spoken prompt asks for the target; a wrong press is answered with its
// letter and an encouragement, the right one with praise and the character's
// catch, after which a new game starts as a new scene. The score of solved
// games is stored.
//
// This layer is what every character shares: the round and its answers, the
// score and its board, the home and restart buttons and the letter card; the
// speech is its ZuFindAlphabetPrompt. A character derives from it with its
// record of facts (ZuFindAlphabetRecord: background, answer points, board,
// skeleton), which this layer lays out, and adds only its own: its answer
// buttons' look, its character, and the catch and miss animations. The
// characters and the draw among them are ZuFindAlphabetCharacters, which this
// layer does not include; it is only ever made as one of them, through scene().
//
// The layer owns its nodes through the node tree; the handles below are
// extra holds on some of them. Timed steps run on the layer, so they end
// with it. A picture or skeleton that cannot be loaded is left out (logged)
// and the round still plays.
#include "Classes/ZuAlphabets.h"
#include "Classes/ZuFindAlphabetPrompt.h"
#include "Classes/ZuFindAlphabetRecord.h"
#include "Classes/ZuScreenKit.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/MenuItem.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

class ZuFindAlphabetScene : public engine::Layer {
public:
    static constexpr int HOME_TAG = 1000;
    static constexpr int RESTART_TAG = 1001;
    // The store's count of solved games.
    static constexpr const char* SCORE_KEY = "findScore";

    // A new scene holding one character's game, the character drawn at
    // random; null when it could not be made. Defined with the list of
    // characters, in ZuFindAlphabetCharacters.cpp.
    static engine::Ref<engine::Scene> scene(bool restarted);
    // The spoken praise phrases, in order (file-name words); tracing a
    // letter praises with them too.
    static std::span<const char* const> successPhrases();

    // A character hands in its record, which outlives every game; without
    // one, the character lays itself out (setLocation, createScoreView).
    explicit ZuFindAlphabetScene(const ZuFindAlphabetRecord* record = nullptr);
    ~ZuFindAlphabetScene() override;

    // --- what each character builds on, in this order
    using engine::Layer::init;
    // The second construction phase; a character that extends it calls it first.
    virtual bool init(bool restarted);
    // Sets characterFolder, fills answerPositions, makes and adds background,
    // all from the record.
    virtual void setLocation();
    // The character's reaction to the right answer (sender is correctButton);
    // it ends by stopping the layer's actions and finishing 1.0 s later
    // (finishAfterCatch).
    virtual void onAnswerPress(engine::MenuItem* sender) = 0;
    // One item per answer position (makeAnswerButton), tagged by index,
    // calling onBtnPress; sets targetIndex and correctButton.
    virtual void addAnswerButtons(std::vector<engine::Ref<engine::MenuItem>>& list);
    virtual void addCharacter() = 0;
    virtual void playWrongSound(int index);
    // Makes and adds the record's score board and scoreLabel, then updateScore.
    virtual void createScoreView();
    virtual void createLetterDisplay();
    // Does nothing here; characters animate the missed button.
    virtual void onWrongAnswerPress(engine::MenuItem* sender);
    // Does nothing here; called once the prompt and the letter have started.
    virtual void onStartSoundComplete();
    // The answer button of answers entry index at its answer point, as the
    // character draws it (makeAnswerItem); addAnswerButtons places nothing
    // more. Every character that keeps addAnswerButtons supplies it.
    virtual engine::Ref<engine::MenuItem> makeAnswerButton(int index, engine::Vec2 at);

    // --- the round
    void setupMode();
    void playStartSound();
    // False (and silent) when spoken sounds are off.
    bool playPhrase(const std::string& path);
    // letter is an upper-case form.
    void playLetterSound(const std::string& letter);
    void playCorrectSound();
    void finishGame();
    void restartGame();
    void GoBack();
    void addScore();
    void updateScore();
    void enableIdleTimer();
    void disableIdleTimer();
    void resetIdleTimer();
    void updateIdleTimer(float dt);
    void onBtnPress(engine::MenuItem* sender);
    std::string addTexturePrefix(const std::string& name) const;
    std::string addSoundPrefix(const std::string& name) const;
    void onBackKey() override;

protected:
    // Runs step after the given seconds on the layer (a timed step that dies
    // with the layer and with its actions).
    void after(float seconds, std::function<void()> step);
    // The end of every catch: the layer's actions stop and finishGame follows 1.0 s later.
    void finishAfterCatch();
    // A sound of the character's folder; its id.
    unsigned playOwnSound(const char* name, bool loop = false) const;
    // The picture of a character's folder, or null (logged by the engine).
    engine::Ref<engine::Sprite> makePicture(const std::string& name) const;
    // The letter as the buttons and the card show it.
    const std::string& shown(const AlphabetLetter& letter) const;
    // A skeleton of the character's folder at the record's loading scale;
    // null (logged) when its files cannot be used.
    engine::Ref<engine::SkeletonNode> makeSkeleton() const;
    // The letter of answers entry index as its button shows it: main font,
    // the answers' yellow.
    engine::Ref<engine::Label> makeAnswerLetter(int index, float fontSize) const;
    // Its black outline, 0.003 H wide; null when it cannot be drawn.
    engine::Ref<engine::Node> makeAnswerOutline(engine::Label* letter) const;
    // An answer pressed as one item: the letter (placed in the container,
    // which may already hold its picture) with its outline over it; the item
    // takes size and the answer's tag, and is placed by the caller.
    engine::Ref<engine::MenuItem> makeAnswerItem(int index, engine::Ref<engine::Node> container,
                                                 engine::Ref<engine::Label> letter, engine::Size size);
    // The item of answer index with container as its only image.
    engine::Ref<engine::MenuItem> makeAnswerItem(int index, engine::Ref<engine::Node> container);
    // The background's box in the layer; the window's when it is missing.
    engine::Rect backgroundBox() const;
    // Places an item at an answer point counted from the background's lower
    // left, lifted by a share of its own scaled height.
    void placeOnBackground(engine::MenuItem& item, engine::Vec2 at, float liftOfOwnHeight) const;
    // Every node inside each child of the item fades out after the delay and
    // is removed; the item itself stays where it is.
    static void fadeAwayParts(engine::MenuItem* item, float delaySeconds, float fadeSeconds);

    int answerCount = 5;
    std::vector<engine::Vec2> answerPositions; // one per answer button, in button order
    AlphabetLetter targetLetter;
    int targetIndex = -1;
    std::vector<AlphabetLetter> answers;        // button i shows entry i and has tag i
    engine::Ref<engine::SkeletonNode> character; // null when its files cannot be used
    bool answerLocked = true;
    bool showCapitals = true;
    engine::Ref<engine::MenuItem> correctButton;
    engine::Ref<engine::Node> letterDisplay;
    engine::Ref<engine::Sprite> background;
    std::string characterFolder;

private:
    ZuFindAlphabetPrompt prompt_{*this, targetLetter};

protected:
    const std::vector<std::string>& promptPhrases = prompt_.promptPhrases;
    const std::map<std::string, std::map<std::string, float>>& phraseDurations = prompt_.phraseDurations;
    engine::Ref<engine::Label> scoreLabel;
    engine::Size winSize;
    int menuZ = 0; // the z-order of the menu of answers, home and restart in the layer

private:
    // Steps of init.
    void startStep(bool restarted);
    void addMenu(std::vector<engine::Ref<engine::MenuItem>>& list);
    void addCornerButton(std::vector<engine::Ref<engine::MenuItem>>& list, const char* normal, const char* pressed,
                         int tag, ZuScreenKit::Corner corner);

    const ZuFindAlphabetRecord* record_;
    bool wrongAnswerPressed = false; // in this game: the right one is then no find at the first tap
};
