#pragma once
// Reads the skins of a skeleton file and the attachments in them: regions,
// meshes (plain and weighted), linked meshes (once the mesh they follow is
// known) and the kinds that draw nothing. An attachment that is damaged (a
// triangle or bone index out of range, vertices cut short) is skipped; one
// whose region the atlas lacks keeps its place without a picture. Both are
// logged. Skins written as an object, as before 3.8, refuse the file.
#include "engine/base/Value.h"
#include "engine/skeleton/model/MeshAttachment.h"
#include "engine/skeleton/model/SkeletonData.h"

#include <string>
#include <vector>

namespace engine {

class SkeletonJsonDialect;
class SkeletonLoadLog;

class AttachmentJsonReader {
public:
    AttachmentJsonReader(SkeletonData& data, const SkeletonJsonDialect& dialect, SkeletonLoadLog& log)
        : data_(data), dialect_(dialect), log_(log) {}

    // Fills the data's skins and chooses the active one; false when the
    // file must be refused.
    bool readSkins(const Dictionary& root);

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

    void readSkin(const Dictionary& json, int skin);
    Ref<Attachment> readAttachment(const Dictionary& json, int skin, int slot, const std::string& entryName);
    Ref<Attachment> readRegion(const Dictionary& json, const std::string& name, const std::string& path);
    Ref<Attachment> readMesh(const Dictionary& json, const std::string& name, const std::string& path);
    bool readMeshGeometry(const Dictionary& json, MeshGeometry& out, const std::string& owner);
    void resolveLinkedMeshes();
    // The region name for an attachment's path: the path, or the setup frame
    // of its sequence.
    std::string regionName(const Dictionary& json, const std::string& path);
    // Null, logged for owner, when the atlas lacks it (or there is no atlas).
    const AtlasRegion* findRegion(const std::string& name, const std::string& owner);

    SkeletonData& data_;
    const SkeletonJsonDialect& dialect_;
    SkeletonLoadLog& log_;
    std::vector<PendingLink> links_;
};

} // namespace engine
