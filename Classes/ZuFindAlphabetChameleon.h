#pragma once
// Find Me with the chameleon: it sits on a branch at the right edge while the
// answers are buzzing bees, each carrying a letter, that fly in from either
// side and hover. On the right bee it eats: its tongue shoots from the mouth
// to the bee and pulls it in, and the bee is gone; a wrong bee buzzes on and
// out of the window the way it came.
//
// Without its skeleton the tongue starts at the chameleon's place; a bee, a
// branch or a tongue whose picture cannot be loaded is left out (logged) and
// the game still plays.
#include "Classes/ZuFindAlphabetScene.h"

#include <array>

class ZuFindAlphabetChameleon : public ZuFindAlphabetScene {
public:
    static engine::Ref<ZuFindAlphabetChameleon> create(bool restarted);
    static const ZuFindAlphabetRecord& record();

    ZuFindAlphabetChameleon();
    std::string typeName() const override { return "ZuFindAlphabetChameleon"; }

    bool init(bool restarted) override;
    void onAnswerPress(engine::MenuItem* sender) override;
    // The base's answers, and the bees' buzz ends 2 s after they set off.
    void addAnswerButtons(std::vector<engine::Ref<engine::MenuItem>>& list) override;
    void addCharacter() override;
    void onWrongAnswerPress(engine::MenuItem* sender) override;
    engine::Ref<engine::MenuItem> makeAnswerButton(int index, engine::Vec2 at) override;

    void chameleonCatch();

private:
    engine::Ref<engine::MenuItem> makeBee(int index, engine::Vec2 at, int side);
    // The bee's picture: a sprite showing frame 0, flapping through 0, 1, 2, 1
    // forever; null when the picture cannot be used.
    engine::Ref<engine::Sprite> makeFlappingBee();
    void flyIn(engine::MenuItem& item, engine::Vec2 to, int side);
    // The middle between the jaws in layer space; the chameleon's place when
    // a jaw shows nothing.
    engine::Vec2 mouth() const;
    // Pulls the bee to the shortened tongue's tip; theta points from the bee to the mouth.
    void pullStep(float theta);
    void playBuzz();

    engine::Ref<engine::Sprite> tongue;
    unsigned buzzSoundId = 0;
    std::array<int, 5> beeSides{}; // 1: came in from the left, drawn mirrored
    bool tinyBeeLogged_ = false;
};
