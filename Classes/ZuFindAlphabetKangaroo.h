#pragma once
// Find Me with the kangaroo: it bounds in from the right edge when the game
// starts, while the answers are large letters on spots of the outback, each
// with an invisible touch area around it. On the right letter it jumps onto
// it and the letter disappears; on a wrong letter it stands on its tail and
// the letter fades away.
//
// Without its skeleton the right letter finishes the game at once; without
// the touch picture a letter is still pressed anywhere in its area; a
// picture that cannot be loaded is left out (logged).
#include "Classes/ZuFindAlphabetScene.h"

class ZuFindAlphabetKangaroo : public ZuFindAlphabetScene {
public:
    static engine::Ref<ZuFindAlphabetKangaroo> create(bool restarted);
    static const ZuFindAlphabetRecord& record();

    ZuFindAlphabetKangaroo();
    std::string typeName() const override { return "ZuFindAlphabetKangaroo"; }

    void onAnswerPress(engine::MenuItem* sender) override;
    void addCharacter() override;
    void onWrongAnswerPress(engine::MenuItem* sender) override;
    engine::Ref<engine::MenuItem> makeAnswerButton(int index, engine::Vec2 at) override;

    void kanagrooOnJump();
};
