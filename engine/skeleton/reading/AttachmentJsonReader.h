#pragma once
// Reads the skins of a skeleton file and the attachments in them: regions,
// meshes (plain and weighted), linked meshes (once the mesh they follow is
// known), paths, clipping polygons, bounding boxes and points, with their
// sequences; and the bones and constraints each skin lists. An attachment
// that is damaged (a triangle or bone index out of range, vertices cut
// short) is skipped; one whose region the atlas lacks keeps its place
// without a picture. Both are logged. Skins written as an object, as before
// 3.8, refuse the file.
#include "engine/base/Value.h"
#include "engine/skeleton/model/MeshAttachment.h"
#include "engine/skeleton/model/SkeletonData.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

class SkeletonJsonDialect;
class SkeletonLoadLog;

class AttachmentJsonReader {
public:
    AttachmentJsonReader(SkeletonData& data, const SkeletonJsonDialect& dialect, SkeletonLoadLog& log)
        : data_(data), dialect_(dialect), log_(log) {}

    // Fills the data's skins and chooses the one a pose starts with; false
    // when the file must be refused.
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
        std::vector<std::string> regions; // one, or a sequence's frames
        std::optional<PictureSequence> sequence;
        bool resolved = false;
    };

    void readSkin(const Dictionary& json, int skin);
    void readSkinLists(const Dictionary& json, Skin& skin);
    Ref<Attachment> readAttachment(const Dictionary& json, int skin, int slot, const std::string& entryName);
    Ref<Attachment> readRegion(const Dictionary& json, const std::string& name, const std::string& path);
    Ref<Attachment> readMesh(const Dictionary& json, const std::string& name, const std::string& path);
    Ref<Attachment> readVertexKind(const Dictionary& json, AttachmentKind kind, const std::string& name);
    bool readMeshGeometry(const Dictionary& json, MeshGeometry& out, const std::string& owner);
    // vertexCount vertices, plain (x, y pairs) or weighted, into out.
    bool readVertices(const Array& values, std::size_t vertexCount, VertexShape& out, const std::string& owner);
    void resolveLinkedMeshes();
    bool resolveLink(std::size_t index);
    // The region names of an attachment's pictures: its path, or the frames of its sequence.
    std::vector<std::string> regionNames(const Dictionary& json, const std::string& path, const std::string& owner,
                                         std::optional<PictureSequence>& sequence);
    // The atlas's regions for those names; a missing one is logged for owner and has no picture.
    std::vector<AtlasPicture> findPictures(const std::vector<std::string>& names, const std::string& owner);

    SkeletonData& data_;
    const SkeletonJsonDialect& dialect_;
    SkeletonLoadLog& log_;
    std::vector<PendingLink> links_;
    std::map<std::tuple<int, int, std::string>, std::size_t> linkIndex_; // (skin, slot, entry) → links_
};

} // namespace engine
