#pragma once
// Find Me with the frog: it sits low at the right of its pond while the
// answers are plain letters on the lily pads. On the right letter it leaps
// onto it and the letter disappears under it; on a wrong letter it hops on
// the spot and the letter fades away.
//
// The leap's timing is measured from where the frog rests, so a right
// letter pressed while it is still in the air from a wrong hop lands the
// same. Without its skeleton the right letter finishes the game at once; a
// picture that cannot be loaded is left out (logged).
#include "Classes/ZuFindAlphabetScene.h"

#include "engine/scene/Action.h"

class ZuFindAlphabetFrog : public ZuFindAlphabetScene {
public:
    static engine::Ref<ZuFindAlphabetFrog> create(bool restarted);
    static const ZuFindAlphabetRecord& record();

    ZuFindAlphabetFrog();
    std::string typeName() const override { return "ZuFindAlphabetFrog"; }

    void onAnswerPress(engine::MenuItem* sender) override;
    void addCharacter() override;
    void onWrongAnswerPress(engine::MenuItem* sender) override;
    engine::Ref<engine::MenuItem> makeAnswerButton(int index, engine::Vec2 at) override;

    void frogOnJump();
    void frogJumpOnPlace(engine::MenuItem* item);

private:
    // Where the frog sits between jumps.
    engine::Vec2 restingPlace() const;
    engine::Ref<engine::FiniteTimeAction> hop(float seconds) const;

    float jumpDuration = 0; // seconds of the hop part of the current jump
};
