/*
 * Builds a JSON object for a node and, by recursion, its whole subtree; leaves get an empty
 * children array.
 */
#include "desktop/Dump.h"

namespace lettrova {

nlohmann::json dumpTree(const engine::Node& node) {
    nlohmann::json out = nlohmann::json::object();
    node.describe(out);
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : node.getChildren()) children.push_back(dumpTree(*child));
    out["children"] = std::move(children);
    return out;
}

} // namespace lettrova
