// Handles: a raw pointer may be borrowed from a live handle, never from a
// temporary one, which would free the object at the end of the statement.
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using engine::Node;
using engine::Ref;

static_assert(std::is_convertible_v<Ref<Node>&, Node*>, "a live handle lends its pointer");
static_assert(std::is_convertible_v<const Ref<Node>&, Node*>, "a live const handle lends its pointer");
static_assert(!std::is_convertible_v<Ref<Node>&&, Node*>, "a temporary handle must not turn into a pointer");
static_assert(!std::is_convertible_v<Ref<engine::Sprite>&&, engine::Sprite*>);
static_assert(!std::is_convertible_v<decltype(Node::create()), Node*>, "Node* n = Node::create(); must not compile");
static_assert(std::is_convertible_v<decltype(Node::create()), Ref<Node>>, "handles still move into handles");

TEST(RefTest, LastHandleFreesAndBorrowedPointersSeeTheLiveObject) {
    Ref<Node> node = Node::create();
    Node* borrowed = node;
    EXPECT_EQ(borrowed->referenceCount(), 1);
    {
        Ref<Node> second = node;
        EXPECT_EQ(borrowed->referenceCount(), 2);
    }
    EXPECT_EQ(borrowed->referenceCount(), 1);
    Ref<Node> moved = std::move(node);
    EXPECT_FALSE(node);
    EXPECT_EQ(moved.get(), borrowed);
    EXPECT_EQ(borrowed->referenceCount(), 1);
}

} // namespace
