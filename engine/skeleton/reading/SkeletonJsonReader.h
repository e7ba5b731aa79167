#pragma once
// Reads a skeleton JSON file of version 3.8 or 4.0 to 4.2, chosen by its
// "skeleton.spine" field, against an atlas, at a loading scale. The whole
// file is refused (null, one log line) when it is no JSON object, names no
// version or another one, keeps its skins in the form before 3.8, or has no
// usable bone. Anything smaller that is damaged or unknown (a bone whose
// parent is unknown or later, a mesh index out of range, a region missing
// from the atlas, a wrong value type) is logged and just that part skipped,
// or given its default. A file past the limits on bones, slots,
// constraints or vertices is refused with one log line.
#include "engine/base/Value.h"
#include "engine/skeleton/model/SkeletonData.h"

#include <string>
#include <string_view>

namespace engine {

class SkeletonJsonDialect;
class SkeletonLoadLog;

class SkeletonJsonReader {
public:
    // atlas may be null: the attachments then have no pictures.
    static Ref<SkeletonData> read(std::string_view text, Ref<Atlas> atlas, float scale, const std::string& fileName);

private:
    SkeletonJsonReader(const SkeletonJsonDialect& dialect, SkeletonLoadLog& log, Ref<SkeletonData> data)
        : dialect_(dialect), log_(log), data_(std::move(data)) {}

    Ref<SkeletonData> run(const Dictionary& root);
    bool readBones(const Dictionary& root);
    void readSlots(const Dictionary& root);
    void readEvents(const Dictionary& root);
    void readAnimations(const Dictionary& root);

    const SkeletonJsonDialect& dialect_;
    SkeletonLoadLog& log_;
    Ref<SkeletonData> data_;
};

} // namespace engine
