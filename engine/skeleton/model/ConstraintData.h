#pragma once
// The constraints of a skeleton file as set up: IK, transform, path and
// physics. Each moves bones after the animation posed them, in the order of
// their `order`; one listed by a skin acts only while that skin is shown.
// Lengths are already multiplied by the loading scale, angles are degrees.
#include <string>
#include <vector>

namespace engine {

enum class ConstraintKind { Ik, Transform, Path, Physics };

struct ConstraintCommon {
    std::string name;
    int order = 0;
    bool skinRequired = false;
};

struct IkConstraintData : ConstraintCommon {
    std::vector<int> bones; // one, or a parent and its child
    int target = 0;
    float mix = 1;
    float softness = 0;
    int bendDirection = 1;
    bool compress = false, stretch = false, uniform = false;
};

struct TransformConstraintData : ConstraintCommon {
    std::vector<int> bones;
    int target = 0;
    bool local = false, relative = false;
    float mixRotate = 1, mixX = 1, mixY = 1, mixScaleX = 1, mixScaleY = 1, mixShearY = 1;
    float offsetRotation = 0, offsetX = 0, offsetY = 0;
    float offsetScaleX = 0, offsetScaleY = 0, offsetShearY = 0;
};

enum class PathPositionMode { Fixed, Percent };
enum class PathSpacingMode { Length, Fixed, Percent, Proportional };
enum class PathRotateMode { Tangent, Chain, ChainScale };

struct PathConstraintData : ConstraintCommon {
    std::vector<int> bones;
    int targetSlot = 0;
    PathPositionMode positionMode = PathPositionMode::Percent;
    PathSpacingMode spacingMode = PathSpacingMode::Length;
    PathRotateMode rotateMode = PathRotateMode::Tangent;
    float offsetRotation = 0;
    float position = 0, spacing = 0;
    float mixRotate = 1, mixX = 1, mixY = 1;
};

struct PhysicsConstraintData : ConstraintCommon {
    int bone = 0;
    // How much of each channel the simulation moves (0..1).
    float x = 0, y = 0, rotate = 0, scaleX = 0, shearX = 0;
    float limit = 5000;
    float step = 1.0f / 60; // seconds per simulation step
    float inertia = 1, strength = 100, damping = 1, massInverse = 1;
    float wind = 0, gravity = 0, mix = 1;
    // Which values a physics key without a constraint's name sets.
    bool inertiaGlobal = false, strengthGlobal = false, dampingGlobal = false, massGlobal = false;
    bool windGlobal = false, gravityGlobal = false, mixGlobal = false;
};

} // namespace engine
