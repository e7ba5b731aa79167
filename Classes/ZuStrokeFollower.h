#pragma once
// Follows one finger along one stroke of a letter. The finger has to start
// within the tolerance of the stroke's start and move along it in its
// direction: every place it passes is matched to the nearest point of the
// stroke a little behind or ahead of how far it has come, and moves that on.
// A place further than the tolerance from that part of the stroke (the finger
// wandered off, or runs backwards) ends the drag: nothing after it counts.
//
// The follower keeps its own copy of the stroke's lengths, in room reserved
// up front, so following a drag allocates nothing.
#include "engine/base/Geometry.h"

#include <span>
#include <vector>

class ZuStrokeFollower {
public:
    // Room for strokes of this many points before setPath allocates.
    explicit ZuStrokeFollower(std::size_t points = 512);

    // The stroke to follow, from its start to its end, and how far from it a
    // finger may be. The points must outlive the drags.
    void setPath(std::span<const engine::Vec2> path, float tolerance);

    // A finger touches down: false, and the drag is over, unless it is within
    // the tolerance of the start.
    bool begin(engine::Vec2 at);
    // The finger moved: false once the drag is over (now or before).
    bool moveTo(engine::Vec2 at);

    bool isFollowing() const { return following_; }
    // The share of the stroke's length passed so far, 0 to 1.
    float coverage() const;

private:
    // Matches one place; false when it is off the stroke.
    bool pass(engine::Vec2 at);

    std::span<const engine::Vec2> path_;
    std::vector<float> lengths_; // from the start to each point
    float tolerance_ = 0;
    float progress_ = 0; // length along the stroke reached
    engine::Vec2 last_;
    bool following_ = false;
};
