#pragma once
// Drives the per-frame work of the nodes in the running scene: their update(),
// their timed callbacks and their actions. A node is registered here only
// while it is running and has such work; everything it owns lives in the node.
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Action;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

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

    // The copies a frame works on, since callbacks may change the originals.
    // Kept from frame to frame so a frame allocates nothing once they have
    // grown; a tick takes them for its duration, so a nested one gets its own.
    struct Scratch {
        std::vector<Ref<Node>> nodes;
        std::vector<Ref<Action>> actions;                 // one node's at a time
        std::vector<std::shared_ptr<Timer>> timers; // one node's at a time
    };

    std::map<std::uint64_t, Node*> nodes_;
    std::uint64_t nextKey_ = 1;
    Scratch scratch_;
};

} // namespace engine
