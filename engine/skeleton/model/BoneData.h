#pragma once
// A bone of a skeleton file: its parent (always an earlier bone), its length
// and its setup pose. Lengths and positions are already multiplied by the
// loading scale; angles are degrees, counter-clockwise, y up.
#include <string>

namespace engine {

// How a bone takes its parent's transform.
enum class Inherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

// The local transform of a bone, as set up or as an animation poses it.
struct BoneLocal {
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float shearX = 0, shearY = 0;
    Inherit inherit = Inherit::Normal;
};

struct BoneData {
    std::string name;
    int parent = -1; // -1 for the root
    float length = 0;
    BoneLocal setup;
    bool skinRequired = false; // posed only while a skin that lists it is shown
};

} // namespace engine

namespace engine {

// A bone's world transform as the pose works it out: a point p of bone space
// lands at (a·px + b·py + x, c·px + d·py + y) in skeleton space, which is the
// skeleton node's own space. (Affine orders its letters differently.)
struct BoneWorld {
    float a = 1, b = 0, c = 0, d = 1;
    float x = 0, y = 0;
};

} // namespace engine
