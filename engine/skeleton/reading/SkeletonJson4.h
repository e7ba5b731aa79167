#pragma once
// Skeleton JSON as versions 4.0 to 4.2 write it: rotate keys under "value"
// followed as written, curves as absolute control points, four numbers per
// channel; "rgba", "rgb", "alpha", "rgba2" and "rgb2" slot keys; deform keys
// in a "deform" map (4.0) or under "attachments" (4.1 on); the inherit mode
// under "transform" (to 4.1) or "inherit" (4.2), which 4.2 can also key.
#include "engine/skeleton/reading/SkeletonJsonDialect.h"

namespace engine {

class SkeletonJson4 final : public SkeletonJsonDialect {
public:
    explicit SkeletonJson4(int minorVersion) : minor_(minorVersion) {}

    const char* inheritKey() const override { return minor_ >= 2 ? "inherit" : "transform"; }
    std::optional<Inherit> inheritMode(const std::string& name) const override;
    const char* linkedMeshFollowsKey() const override { return minor_ >= 1 ? "timelines" : "deform"; }
    const char* rotateValueKey() const override { return "value"; }
    bool isVersion38() const override { return false; }
    bool rotatesShortWay() const override { return false; }
    void readCurve(const Dictionary& key, Keyframes& keys, int frame, std::span<const float> valueScales, bool percent,
                   AnimationJsonReader& reader) const override;
    bool readColorTimeline(const std::string& name, const Array& keys, int slot,
                           AnimationJsonReader& reader) const override;
    void readDeforms(const Dictionary& animation, AnimationJsonReader& reader) const override;

private:
    int minor_;
};

} // namespace engine
