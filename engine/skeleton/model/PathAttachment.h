#pragma once
// A path a path constraint moves bones along: a Bezier spline through its
// vertices, three per knot (in-handle, knot, out-handle), open or closed.
// lengths holds the length up to the end of each curve.
#include "engine/skeleton/model/VertexAttachment.h"

#include <vector>

namespace engine {

class PathAttachment : public VertexAttachment {
public:
    PathAttachment(std::string attachmentName, Ref<VertexShape> shape)
        : VertexAttachment(AttachmentKind::Path, std::move(attachmentName), std::move(shape)) {}

    bool closed = false;
    bool constantSpeed = true;
    std::vector<float> lengths; // loading scale applied
};

} // namespace engine
