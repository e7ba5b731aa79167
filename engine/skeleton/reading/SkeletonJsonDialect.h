#pragma once
// What differs between the skeleton JSON versions we read: field names,
// curve encodings, how rotations interpolate, the colour timelines and where
// deform keys live. One implementation per version family (SkeletonJson38,
// SkeletonJson4); the readers ask it wherever the versions part.
#include "engine/base/Value.h"
#include "engine/skeleton/model/BoneData.h"

#include <optional>
#include <span>
#include <string>

namespace engine {

class AnimationJsonReader;
class Keyframes;

class SkeletonJsonDialect {
public:
    virtual ~SkeletonJsonDialect() = default;

    // The bone field naming the inherit mode, and the mode a name stands for
    // (nothing when unknown).
    virtual const char* inheritKey() const = 0;
    virtual std::optional<Inherit> inheritMode(const std::string& name) const = 0;
    // The linked-mesh flag that lets its parent's deform keys move it.
    virtual const char* linkedMeshFollowsKey() const = 0;
    // The rotate key's field, and whether rotation turns the short way between keys.
    virtual const char* rotateValueKey() const = 0;
    virtual bool rotatesShortWay() const = 0;
    virtual bool isVersion38() const = 0;

    // Shapes the way from frame to the next key of keys by key's "curve".
    // valueScales multiply control values, one per channel or one for all
    // (the loading scale for lengths); with percent, the channel counts keys
    // and the curve's values are fractions of the way (deform keys).
    virtual void readCurve(const Dictionary& key, Keyframes& keys, int frame, std::span<const float> valueScales,
                           bool percent, AnimationJsonReader& reader) const = 0;
    // Reads a slot timeline if name is one of this version's colour
    // timelines; false when it is not.
    virtual bool readColorTimeline(const std::string& name, const Array& keys, int slot,
                                   AnimationJsonReader& reader) const = 0;
    // Reads an animation's deform keys from where this version keeps them.
    virtual void readDeforms(const Dictionary& animation, AnimationJsonReader& reader) const = 0;
};

} // namespace engine
