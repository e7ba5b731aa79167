#pragma once
// Reads a skeleton JSON file of version 3.8 or 4.0 to 4.2, chosen by its
// "skeleton.spine" field, against an atlas, at a loading scale. The whole
// file is refused (null, one log line) when it is no JSON object, names no
// version or another one, keeps its skins in the form before 3.8, or has no
// usable bone. Anything smaller that is damaged or unknown (a bone whose
// parent is unknown or later, a mesh index out of range, a region missing
// from the atlas, a wrong value type) is logged and just that part skipped,
// or given its default. Constraints, clipping, two-colour tint and sequence
// playback are not done; each gets one log line per file.
#include "engine/base/Value.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/SkeletonData.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SkeletonJsonDialect;
class SkeletonLoadLog;

class SkeletonJsonReader {
public:
    // atlas may be null: the attachments then have no pictures.
    static Ref<SkeletonData> read(std::string_view text, Ref<Atlas> atlas, float scale, const std::string& fileName);

private:
    struct PendingLink {
        int skin = 0;
        int slot = 0;
        std::string entryName;
        Ref<MeshAttachment> mesh;
        std::string parent;
        std::string parentSkin;
        bool followsDeform = true;
        std::string path;
    };

    SkeletonJsonReader(const SkeletonJsonDialect& dialect, SkeletonLoadLog& log, Ref<SkeletonData> data)
        : dialect_(dialect), log_(log), data_(std::move(data)) {}

    Ref<SkeletonData> run(const Dictionary& root);
    bool readBones(const Dictionary& root);
    void readSlots(const Dictionary& root);
    bool readSkins(const Dictionary& root);
    void readSkin(const Dictionary& json, int skin);
    Ref<Attachment> readAttachment(const Dictionary& json, int skin, int slot, const std::string& entryName);
    Ref<Attachment> readRegion(const Dictionary& json, const std::string& name, const std::string& path);
    Ref<Attachment> readMesh(const Dictionary& json, const std::string& name, const std::string& path);
    bool readMeshGeometry(const Dictionary& json, MeshGeometry& out, const std::string& what);
    void resolveLinkedMeshes();
    void readEvents(const Dictionary& root);
    void readAnimations(const Dictionary& root);

    // A setup number: the default when absent, the default and a log line when unusable.
    float number(const Dictionary& json, const char* key, float fallback, const std::string& owner);
    SkeletonColor color(const Dictionary& json, const char* key, const std::string& owner);
    // The region name for an attachment's path: the path, or the setup frame
    // of its sequence.
    std::string regionName(const Dictionary& json, const std::string& path);
    // Null, logged for owner, when the atlas lacks it (or there is no atlas).
    const AtlasRegion* findRegion(const std::string& name, const std::string& owner);

    const SkeletonJsonDialect& dialect_;
    SkeletonLoadLog& log_;
    Ref<SkeletonData> data_;
    std::vector<PendingLink> links_;
};

} // namespace engine
