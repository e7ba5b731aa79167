#pragma once
// Reads the text of a texture atlas, in either header style: the fixed-order
// style of older exports and the newer one where every field is optional. The
// reader goes by field names, not by order. A line it cannot use is logged and
// skipped; a region with a broken field is skipped. Pages are not loaded here
// (Atlas::loadPages does it).
#include "engine/skeleton/model/Atlas.h"

#include <string_view>

namespace engine {

class SkeletonLoadLog;

class AtlasReader {
public:
    // Null (logged) when the text declares no page.
    static Ref<Atlas> parse(std::string_view text, SkeletonLoadLog& log);

    // Pages no side of which may exceed this many pixels.
    static constexpr int kMaxPageSide = 16384;
};

} // namespace engine
