#pragma once
// Reads the constraint sections of a skeleton file (ik, transform, path and,
// from 4.2, physics) after its bones and slots, in the field names of its
// version. A constraint naming an unknown bone or slot, or whose target is
// one of its own bones or below them, is skipped with a log line; a damaged
// value takes its default.
#include "engine/base/Value.h"

#include <string>

namespace engine {

class SkeletonData;
class SkeletonLoadLog;
struct ConstraintCommon;

class ConstraintJsonReader {
public:
    ConstraintJsonReader(SkeletonData& data, bool version38, SkeletonLoadLog& log)
        : data_(data), v38_(version38), log_(log) {}

    void read(const Dictionary& root);

private:
    void readIk(const Dictionary& json);
    void readTransform(const Dictionary& json);
    void readPath(const Dictionary& json);
    void readPhysics(const Dictionary& json);
    // Name and order; false (logged) when the name is missing or taken.
    bool readCommon(const Dictionary& json, int kind, const char* section, ConstraintCommon& out);
    // The named bones; false (logged for owner) when one is unknown.
    bool readBones(const Dictionary& json, std::vector<int>& out, const std::string& owner);
    int readBone(const Dictionary& json, const char* key, const std::string& owner);
    // The target may not be one of the bones nor below one of them.
    bool targetIsFree(int target, const std::vector<int>& bones, const std::string& owner);
    float number(const Dictionary& json, const char* key, float fallback, const std::string& owner);
    bool flag(const Dictionary& json, const char* key, bool fallback, const std::string& owner);

    SkeletonData& data_;
    bool v38_;
    SkeletonLoadLog& log_;
};

} // namespace engine
