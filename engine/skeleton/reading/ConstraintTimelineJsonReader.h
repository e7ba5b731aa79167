#pragma once
// Reads the constraint timelines of one animation (ik, transform, path and
// physics keys) for AnimationJsonReader, in the field names of the file's
// version. A timeline of an unknown constraint is skipped with a log line.
#include "engine/base/Value.h"
#include "engine/skeleton/model/ConstraintData.h"

#include <string>

namespace engine {

class AnimationJsonReader;

class ConstraintTimelineJsonReader {
public:
    ConstraintTimelineJsonReader(AnimationJsonReader& reader, bool version38) : reader_(reader), v38_(version38) {}

    void read(const Dictionary& animation);

private:
    void readIk(const std::string& name, const Array& keys);
    void readTransform(const std::string& name, const Array& keys);
    void readPath(const std::string& name, const Dictionary& timelines);
    void readPhysics(const std::string& name, const Dictionary& timelines);
    // The constraint of kind named name; -1 (logged) when unknown.
    int constraintNamed(ConstraintKind kind, const std::string& name, const char* section);
    std::string what(const char* section, const std::string& name, const std::string& timeline = {}) const;

    AnimationJsonReader& reader_;
    bool v38_;
};

} // namespace engine
