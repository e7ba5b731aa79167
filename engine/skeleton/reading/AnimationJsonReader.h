#pragma once
// Reads the animations of a skeleton file, after its bones, slots,
// constraints, skins and events. A timeline naming an unknown bone, slot,
// constraint, attachment or event is skipped, and so is a key that is
// damaged or comes before the key ahead of it; each is logged. Where the
// versions differ it asks the dialect, which in turn uses the shared steps
// here.
#include "engine/base/Value.h"
#include "engine/skeleton/model/Animation.h"
#include "engine/skeleton/model/ConstraintData.h"

#include <functional>
#include <span>
#include <string>

namespace engine {

class SkeletonData;
class SkeletonJsonDialect;
class SkeletonLoadLog;

class AnimationJsonReader {
public:
    AnimationJsonReader(const SkeletonData& data, const SkeletonJsonDialect& dialect, SkeletonLoadLog& log)
        : data_(data), dialect_(dialect), log_(log) {}

    Animation read(const std::string& name, const Dictionary& json);

    // --- steps the dialects use while read() runs
    // Fills values (the timeline's channels) from one key; false (logged) to skip it.
    using KeyValues = std::function<bool(const Dictionary& key, float* values)>;
    // Reads a timeline's keys and their curves into keys; false when none
    // was usable. curveScales: see SkeletonJsonDialect::readCurve.
    bool readKeys(const Array& json, Keyframes& keys, std::span<const float> curveScales, const KeyValues& values,
                  const std::string& what, bool percent = false);
    // Reads a hex colour field of a key into out (4 values, or 3 without alpha).
    bool readHex(const Dictionary& key, const char* field, bool withAlpha, float* out, const std::string& what);
    void addColorTimeline(int slot, ColorChannels channels, const Array& keys, const char* field);
    // The deform keys of one mesh, by the names of its skin, slot and attachment.
    void readDeformTimeline(const std::string& skin, const std::string& slot, const std::string& attachment,
                            const Array& keys);
    // The sequence keys of one region or mesh, found the same way.
    void readSequenceTimeline(const std::string& skin, const std::string& slot, const std::string& attachment,
                              const Array& keys);
    // A timeline we do not play: only its key times count, for the duration.
    void skipTimelines(const Value& json);

    // Checks a discrete key's time against the timeline's last; false (logged) to skip it.
    bool keyTime(const Dictionary& key, const std::vector<float>& times, const std::string& what, float& time);
    Animation& animation() { return *animation_; }

    SkeletonLoadLog& log() { return log_; }
    const SkeletonData& data() const { return data_; }
    const std::string& animationName() const { return animation_->name; }

private:
    void readBoneTimelines(const Dictionary& bones);
    void readBoneTimeline(int bone, const std::string& name, const Array& keys);
    void readInheritTimeline(int bone, const Array& keys);
    void readSlotTimelines(const Dictionary& slots);
    void readAttachmentTimeline(int slot, const Array& keys);
    void readDrawOrder(const Array& keys);
    bool readDrawOrderKey(const Dictionary& key, std::vector<int>& order);
    void readEvents(const Array& keys);
    // Attachment of the named skin, slot and entry, or null (logged for what).
    const Attachment* keyedAttachment(const std::string& skin, const std::string& slot, const std::string& attachment,
                                      const std::string& what, int& slotIndex);
    float computeDuration() const;

    const SkeletonData& data_;
    const SkeletonJsonDialect& dialect_;
    SkeletonLoadLog& log_;
    Animation* animation_ = nullptr;
    float skippedDuration_ = 0;
};

} // namespace engine
