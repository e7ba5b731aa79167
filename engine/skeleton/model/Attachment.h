#pragma once
// What a slot shows: a picture (a region or a mesh) or one of the kinds that
// draw nothing (bounding boxes, paths, points, clipping areas). Attachments
// belong to the skins of a SkeletonData and never change after loading.
#include "engine/base/Ref.h"
#include "engine/skeleton/model/SkeletonColor.h"

#include <string>

namespace engine {

enum class AttachmentKind { Region, Mesh, BoundingBox, Path, Point, Clipping };

class Attachment : public RefCounted {
public:
    Attachment(AttachmentKind attachmentKind, std::string attachmentName)
        : kind(attachmentKind), name(std::move(attachmentName)) {}
    ~Attachment() override = default;

    bool isDrawn() const { return kind == AttachmentKind::Region || kind == AttachmentKind::Mesh; }

    const AttachmentKind kind;
    const std::string name;
    SkeletonColor color;
};

} // namespace engine
