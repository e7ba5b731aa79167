#pragma once
// What SkeletonNode::findSlot tells about a slot as posed now: whether the
// skeleton has it, the name of the attachment it shows, and that
// attachment's vertices in the node's own space (loading scale applied; the
// node's position, scale and rotation are not). A region gives its four
// corners (bottom-left, top-left, top-right, bottom-right), a mesh all of its
// vertices; anything else, or no attachment, gives none.
#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace engine {

struct SkeletonSlot {
    bool found = false;
    std::string attachment; // empty when the slot shows nothing
    std::vector<Vec2> vertices;

    // The mean of the vertices; (0, 0) when there are none.
    Vec2 center() const;
};

} // namespace engine
