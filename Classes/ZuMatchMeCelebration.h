#pragma once
// Match Me's celebration after the last pair: ten balloons that rise and
// burst, or a fountain of thirty spinning stars that fall back, over the
// cards. Every random draw is made whether or not a picture loads, so a seed
// always gives the same numbers; a picture that cannot be loaded leaves its
// balloon or star out. The scene adds the nodes and keeps the stars.
#include "Classes/ZuStar.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <vector>

class ZuMatchMeCelebration {
public:
    // The draw r of the kinds: 0 yellow or 1 pink balloons, 2 yellow or 3 blue stars.
    static constexpr long kKinds = 4;
    static constexpr int kYellowBalloons = 0;
    static constexpr int kPinkBalloons = 1;
    static constexpr int kYellowStars = 2;

    // Adds the balloons of the colour to the scene; each calls burst when its rise ends.
    static void releaseBalloons(engine::Node& scene, int colour, const std::function<void(engine::Sprite*)>& burst);
    // The balloon's blast in its place, growing and then gone; the balloon leaves.
    static void burst(engine::Node& scene, engine::Sprite& balloon);
    // Adds the stars of the colour to the scene and to `stars`; their gravity per frame.
    static float startStars(engine::Node& scene, int colour, std::vector<ZuStar*>& stars);
    // One frame of the stars' flight.
    static void moveStars(const std::vector<ZuStar*>& stars, float gravity);
};

// One of 0.0, 0.1, ..., 0.9, drawn through lrand48.
float getRandom();
