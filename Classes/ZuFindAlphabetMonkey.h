#pragma once
// Find Me with the monkey: it sits in a tree at the right while the answers
// hang as apples on strings from the top. Once the prompt has been spoken it
// jumps down and dances, and only then can the child answer. On the right
// apple it runs along the ground below it, jumps up, catches the apple,
// carries it down in its hands and dances; a wrong apple drops to the ground
// and fades, its string left hanging.
//
// Without its skeleton the answers open when the prompt ends and the right
// one finishes the game at once; without a hand slot the apple stays where it
// hangs (logged once).
#include "Classes/ZuFindAlphabetScene.h"

class ZuFindAlphabetMonkey : public ZuFindAlphabetScene {
public:
    static engine::Ref<ZuFindAlphabetMonkey> create(bool restarted);
    static const ZuFindAlphabetRecord& record();

    ZuFindAlphabetMonkey();
    std::string typeName() const override { return "ZuFindAlphabetMonkey"; }

    bool init(bool restarted) override;
    void onAnswerPress(engine::MenuItem* sender) override;
    void addCharacter() override;
    void playWrongSound(int index) override;
    void onWrongAnswerPress(engine::MenuItem* sender) override;
    void onStartSoundComplete() override;
    engine::Ref<engine::MenuItem> makeAnswerButton(int index, engine::Vec2 at) override;

    void monkeyGetFromTree();
    void monkeyCatch();
    // Holds the caught apple in the monkey's hands; every frame from the catch on.
    void updateCatchedAnswer(float dt);

private:
    engine::Ref<engine::MenuItem> makeApple(int index, engine::Vec2 at);
    void addString(engine::Vec2 at);
    void playDance();
    // The middle of a hand slot's region in layer space; false when the slot
    // shows nothing.
    bool handCentre(const char* slot, engine::Vec2& centre);

    engine::SkeletonSlot hand_; // reused every frame
    bool handMissingLogged_ = false;
    // Each happens once, at its event or, when the skeleton lacks that, at the animation's end.
    bool landed_ = false;
    bool celebrated_ = false;
};
