#include "engine/scene/Scheduler.h"

#include "engine/scene/Action.h"

#include <utility>

namespace engine {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

std::uint64_t Scheduler::add(Node* node) {
    const std::uint64_t key = nextKey_++;
    nodes_.emplace(key, node);
    return key;
}

void Scheduler::remove(std::uint64_t key) { nodes_.erase(key); }

void Scheduler::tick(float dt) {
    Scratch scratch = std::exchange(scratch_, {});
    // Callbacks may add, remove or free nodes: work on handles taken up front,
    // and skip nodes that left the scheduler in the meantime.
    auto& nodes = scratch.nodes;
    nodes.reserve(nodes_.size());
    for (const auto& entry : nodes_) nodes.emplace_back(entry.second);

    for (const auto& node : nodes) {
        if (node->schedulerKey_ != 0 && node->updateScheduled_) node->update(dt);
    }
    for (const auto& node : nodes) {
        if (node->schedulerKey_ != 0 && !node->timers_.empty()) node->tickTimers(dt, scratch.timers);
    }
    for (const auto& node : nodes) {
        if (node->schedulerKey_ != 0 && !node->actions_.empty()) node->tickActions(dt, scratch.actions);
    }
    // Letting go of the handles may free nodes; their destructors only
    // unregister, which touches nodes_ and not these lists.
    nodes.clear();
    scratch_ = std::move(scratch);
}

} // namespace engine
