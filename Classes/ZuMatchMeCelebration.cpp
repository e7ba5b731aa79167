/*
 * Puts one of two effects over a scene: balloons that rise and then call back, or stars thrown up
 * from below the window. Sizes, positions and speeds are fractions of the window size in
 * ZuAppSettings. Balloons move by engine actions and need no further calls until burst. Stars have
 * no actions: the caller keeps the list and the gravity that startStars gives back and passes both
 * to moveStars once per frame.
 */
#include "Classes/ZuMatchMeCelebration.h"

#include "Classes/ZuAppSettings.h"

#include "engine/actions/Actions.h"

#include <cstdlib>

namespace {

const char* const kYellowBalloonPicture = "textures/match/effects/balloon_yellow.png";
const char* const kPinkBalloonPicture = "textures/match/effects/balloon_pink.png";
const char* const kYellowBlastPicture = "textures/match/effects/balloon_yellow_blast.png";
const char* const kPinkBlastPicture = "textures/match/effects/balloon_pink_blast.png";
constexpr int kBalloonCount = 10;
constexpr float kRiseTime = 1.0f;         // seconds, plus
constexpr float kRiseTimeSpread = 0.5f;   // x getRandom()
constexpr float kBalloonHeight = 0.15f;   // of H, plus
constexpr float kBalloonHeightSpread = 0.05f;
constexpr float kBalloonStart = -0.5f;    // of its scaled height: just below the window
constexpr float kBalloonStagger = 0.2f;   // seconds per balloon, plus
constexpr float kBalloonJitter = 0.2f;    // x getRandom()
constexpr float kRiseEaseRate = 1.5f;
constexpr float kBurstDepth = 0.5f;       // scaled heights below the top edge, plus
constexpr float kBurstDepthSpread = 0.5f; // x getRandom()
constexpr float kBlastGrowth = 1.5f;      // times the balloon's scale
constexpr float kBlastTime = 0.1f;

const char* const kYellowStarPicture = "textures/match/effects/star_yellow0.png";
const char* const kBlueStarPicture = "textures/match/effects/star_blue1.png";
constexpr int kStarCount = 30;
constexpr float kStarGravity = 0.002f;    // of H per frame
constexpr float kStarHeight = 0.05f;      // of H, plus
constexpr float kStarHeightSpread = 0.03f;
constexpr float kStarStartX = 0.5f;       // of W
constexpr float kStarStartDepth = 0.3f;   // of H below the window, x getRandom()
constexpr float kStarSpeedX = 0.04f;      // of W per frame, x (getRandom() - 0.5)
constexpr float kStarSpeedY = 0.05f;      // of H per frame, plus
constexpr float kStarSpeedYSpread = 0.025f;
constexpr float kStarSpinDegrees = 10;    // per frame

} // namespace

// The remainder is taken before the division, so a draw of 57 gives 0.7 and 1.0 is never reached;
// a spread therefore adds at most nine tenths of itself.
float getRandom() { return static_cast<float>(lrand48() % 10) / 10.0f; }

void ZuMatchMeCelebration::releaseBalloons(engine::Node& scene, int colour,
                                           const std::function<void(engine::Sprite*)>& burst) {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    const float W = win.width;
    const float H = win.height;
    // Drawn once, so the balloons share one rise time of 1.0 to 1.45 seconds; their waits set them
    // apart.
    const float rise = kRiseTime + kRiseTimeSpread * getRandom();
    for (int i = 0; i < kBalloonCount; ++i) {
        // The draws stand in separate statements because their order decides which number each
        // value gets, and they come before the skip below so that a missing picture does not shift
        // later ones.
        const float sizeDraw = getRandom();
        const float x = getRandom() * W;
        const float wait = kBalloonStagger * static_cast<float>(i) + kBalloonJitter * getRandom();
        const float depth = kBurstDepth + kBurstDepthSpread * getRandom();

        engine::Ref<engine::Sprite> balloon =
            engine::Sprite::create(colour == kPinkBalloons ? kPinkBalloonPicture : kYellowBalloonPicture);
        if (!balloon || balloon->getContentSize().height <= 0) continue;
        const float pictureHeight = balloon->getContentSize().height;
        // With H 1000 and a draw of 0.4 the balloon is to be 170 high, so a picture 340 high gets
        // scale 0.5.
        balloon->setScale(H * (kBalloonHeight + kBalloonHeightSpread * sizeDraw) / pictureHeight);
        const float scaledHeight = balloon->getScaledSize().height;
        balloon->setPosition(x, kBalloonStart * scaledHeight);
        balloon->setTag(colour);
        scene.addChild(balloon);

        // A plain pointer, since a counted one inside the balloon's own action could keep the
        // balloon alive; burst is copied because the parameter may be gone when the rise ends.
        engine::Sprite* self = balloon;
        balloon->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait),
            engine::EaseIn::create(engine::MoveTo::create(rise, {x, H - scaledHeight * depth}), kRiseEaseRate),
            engine::CallFunc::create([burst, self] { burst(self); })));
    }
}

void ZuMatchMeCelebration::burst(engine::Node& scene, engine::Sprite& balloon) {
    // The balloon leaves the tree here, from inside its own action.
    const engine::Ref<engine::Sprite> keep(&balloon);
    if (auto blast = engine::Sprite::create(balloon.getTag() != kYellowBalloons ? kPinkBlastPicture : kYellowBlastPicture)) {
        const float scale = balloon.getScale();
        blast->setScale(scale);
        blast->setPosition(balloon.getPosition());
        scene.addChild(blast);
        blast->runAction(
            engine::Sequence::create(engine::ScaleTo::create(kBlastTime, kBlastGrowth * scale), engine::RemoveSelf::create()));
    }
    balloon.removeFromParent();
}

float ZuMatchMeCelebration::startStars(engine::Node& scene, int colour, std::vector<ZuStar*>& stars) {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    const float W = win.width;
    const float H = win.height;
    stars.reserve(stars.size() + kStarCount);
    for (int i = 0; i < kStarCount; ++i) {
        const float sizeDraw = getRandom();
        const float depthDraw = getRandom();
        const float speedXDraw = getRandom();
        const float speedYDraw = getRandom();

        engine::Ref<ZuStar> star = ZuStar::create(colour == kYellowStars ? kYellowStarPicture : kBlueStarPicture);
        if (!star || star->getContentSize().height <= 0) continue;
        star->setScale(H * (kStarHeight + kStarHeightSpread * sizeDraw) / star->getContentSize().height);
        star->setPosition(kStarStartX * W, -kStarStartDepth * H * depthDraw);
        scene.addChild(star);
        // The speeds are per frame: sideways from -0.02 to 0.016 of W, upwards from 0.05 to 0.0725
        // of H. At 0.05 with gravity 0.002 a star climbs for 25 frames, about 0.65 of H.
        star->velocity = {(speedXDraw - 0.5f) * kStarSpeedX * W, H * (kStarSpeedY + kStarSpeedYSpread * speedYDraw)};
        // The list holds plain pointers; the scene's child list keeps the stars alive, so a star
        // must leave this list before it leaves the scene.
        stars.push_back(star);
    }
    return kStarGravity * H;
}

void ZuMatchMeCelebration::moveStars(const std::vector<ZuStar*>& stars, float gravity) {
    for (ZuStar* star : stars) {
        // The star moves before its speed drops, so the first frame uses the full launch speed.
        // Ten degrees a frame make one turn in 36 frames.
        star->setPosition(star->getPosition() + star->velocity);
        star->velocity.y -= gravity;
        star->setRotation(star->getRotation() + kStarSpinDegrees);
    }
}
