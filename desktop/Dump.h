#pragma once
// The script driver's view of the node tree: each node as it describes
// itself, with its children in drawing order under "children".
#include "engine/scene/Node.h"

#include <nlohmann/json.hpp>

namespace lettrova {

nlohmann::json dumpTree(const engine::Node& node);

} // namespace lettrova
