#pragma once
// Drives the per-frame work of the nodes in the running scene: their update(),
// their timed callbacks and their actions. A node is registered here only
// while it is running and has such work; everything it owns lives in the node.
#include "engine/base/Ref.h"

#include <cstdint>
#include <map>

namespace engine {

class Node;

class Scheduler {
public:
    // One frame: every registered node's update(dt), then its timers, then its
    // actions, in the order the nodes registered. Nodes removed or stopped
    // along the way are skipped; nodes that join during the frame start with
    // the next one.
    void tick(float dt);
    std::size_t activeNodeCount() const { return nodes_.size(); }

private:
    friend class Node;
    std::uint64_t add(Node* node);
    void remove(std::uint64_t key);

    std::map<std::uint64_t, Node*> nodes_;
    std::uint64_t nextKey_ = 1;
};

} // namespace engine
