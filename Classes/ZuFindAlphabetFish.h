#pragma once
// Find Me with the fish: the answers are letters on leaves drifting on the
// water, two other fish leap across when the game starts, and the fish
// itself surfaces at the right two seconds later. On the right leaf it leaps
// out of the water onto it with a splash, and the leaf goes in a second
// splash; on a wrong leaf it dives with a splash and the leaf fades a second
// later.
//
// A wrong leaf before the fish has surfaced brings it up for its dive, so it
// is never left hidden. Without its skeleton there are no fish and the right
// leaf finishes the game at once; a picture that cannot be loaded is left
// out (logged).
#include "Classes/ZuFindAlphabetScene.h"

class ZuFindAlphabetFish : public ZuFindAlphabetScene {
public:
    static engine::Ref<ZuFindAlphabetFish> create(bool restarted);
    static const ZuFindAlphabetRecord& record();

    ZuFindAlphabetFish();
    std::string typeName() const override { return "ZuFindAlphabetFish"; }

    void setLocation() override;
    void onAnswerPress(engine::MenuItem* sender) override;
    void addCharacter() override;
    void onWrongAnswerPress(engine::MenuItem* sender) override;
    engine::Ref<engine::MenuItem> makeAnswerButton(int index, engine::Vec2 at) override;

    void showSplashAt(engine::Vec2 point);
    void addStartFishes();
    void fishJumpOnStart(engine::SkeletonNode* fish, engine::Vec2 target);
    void fishOnJump();
    void fishDummyJump();

private:
    engine::Ref<engine::MenuItem> makeLeaf(int index, engine::Vec2 at);
    // The top of the water front: where fish surface and splashes rise.
    float waterLine() const;

    engine::Ref<engine::Sprite> waterFront;
    bool landed_ = false; // the catch ends once, at "jump2" or, lacking it, at the leap's end
};
