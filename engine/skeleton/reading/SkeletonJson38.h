#pragma once
// Skeleton JSON as version 3.8 writes it: rotate keys under "angle" turning
// the short way, one unit-square curve per key ("curve" with "c2" to "c4"),
// "color" and "twoColor" slot keys, a "deform" map per animation, and the
// inherit mode under "transform" in any case.
#include "engine/skeleton/reading/SkeletonJsonDialect.h"

namespace engine {

class SkeletonJson38 final : public SkeletonJsonDialect {
public:
    const char* inheritKey() const override { return "transform"; }
    std::optional<Inherit> inheritMode(const std::string& name) const override;
    const char* linkedMeshFollowsKey() const override { return "deform"; }
    const char* rotateValueKey() const override { return "angle"; }
    bool isVersion38() const override { return true; }
    bool rotatesShortWay() const override { return true; }
    void readCurve(const Dictionary& key, Keyframes& keys, int frame, std::span<const float> valueScales, bool percent,
                   AnimationJsonReader& reader) const override;
    bool readColorTimeline(const std::string& name, const Array& keys, int slot,
                           AnimationJsonReader& reader) const override;
    void readDeforms(const Dictionary& animation, AnimationJsonReader& reader) const override;

    // The deform map of 3.8 and 4.0: {skin: {slot: {attachment: [keys]}}}.
    static void readDeformMap(const Dictionary& deform, AnimationJsonReader& reader);
};

} // namespace engine
