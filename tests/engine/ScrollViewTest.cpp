#include "CoreTestSupport.h"

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

namespace coretest {
namespace {

// A horizontal strip: a 400 x 100 view at (100, 100) over 1000 x 100 of
// content, with a menu of 100 x 100 items every 150 points, as thumbnails.
class ScrollViewTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        view = ScrollView::create({400, 100});
        view->setPosition(100, 100);
        view->setContentSize({1000, 100});
        view->setDirection(ScrollDirection::Horizontal);
        view->setTouchPriority(-130);
        std::vector<Ref<MenuItem>> items;
        for (int i = 0; i < 6; ++i) {
            Ref<MenuItem> it = MenuItem::create([this](MenuItem* s) { pressed.push_back(s->getTag()); });
            it->setContentSize({100, 100});
            it->setPosition(50.0f + 150.0f * static_cast<float>(i), 50);
            it->setTag(i);
            items.push_back(it);
        }
        menu = Menu::create(items);
        view->getContainer()->addChild(menu);
        scene->addChild(view);
    }
    void drag(Vec2 from, Vec2 to, int steps = 4) {
        touch(TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            touch(TouchPhase::Moved, from + (to - from) * f);
        }
        touch(TouchPhase::Ended, to);
    }
    MenuItem* itemTagged(int tag) { return static_cast<MenuItem*>(menu->getChildByTag(tag)); }

    Ref<ScrollView> view;
    Ref<Menu> menu;
    std::vector<int> pressed;
};

TEST_F(ScrollViewTest, OffsetIsTheContainersPlaceInTheView) {
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(view->getViewSize(), Size(400, 100));
    EXPECT_EQ(view->getContentSize(), Size(1000, 100));
    // Offset (0, 0): the content's lower-left corner at the view's.
    EXPECT_EQ(itemTagged(0)->convertToWorldSpace({0, 0}), Vec2(100, 100));
    view->setContentOffset({-150, 0});
    EXPECT_EQ(itemTagged(1)->convertToWorldSpace({0, 0}), Vec2(100, 100));
    EXPECT_EQ(view->minContainerOffset(), Vec2(-600, 0));

    // A tall content scrolled to its top has a negative y offset.
    Ref<ScrollView> tall = ScrollView::create({200, 300});
    tall->setContentSize({200, 1000});
    tall->setContentOffset({0, 300 - 1000});
    scene->addChild(tall);
    EXPECT_EQ(tall->getContainer()->convertToWorldSpace({0, 1000}), Vec2(0, 300));
}

TEST_F(ScrollViewTest, TapActivatesAnItemInsideTheView) {
    tap({150, 150});
    EXPECT_EQ(pressed, std::vector<int>{0});
    // A small wobble is still a tap.
    drag({300, 150}, {305, 153});
    EXPECT_EQ(pressed, (std::vector<int>{0, 1}));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, DragScrollsAndReleasesThePressedItem) {
    touch(TouchPhase::Began, {300, 150});
    EXPECT_TRUE(itemTagged(1)->isSelected());
    touch(TouchPhase::Moved, {290, 160});
    touch(TouchPhase::Moved, {250, 170});
    EXPECT_FALSE(itemTagged(1)->isSelected());
    EXPECT_TRUE(view->isDragging());
    touch(TouchPhase::Ended, {250, 170});
    EXPECT_TRUE(pressed.empty());
    // Horizontal only: both steps of the drag, in x.
    EXPECT_EQ(view->getContentOffset(), Vec2(-50, 0));
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, DragsStopAtTheContentBounds) {
    drag({450, 150}, {150, 150});
    drag({450, 150}, {150, 150});
    drag({450, 150}, {150, 150});
    EXPECT_EQ(view->getContentOffset(), Vec2(-600, 0));
    drag({150, 150}, {480, 150});
    drag({150, 150}, {480, 150});
    drag({150, 150}, {480, 150});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_TRUE(pressed.empty());

    Ref<ScrollView> small = ScrollView::create({400, 400});
    small->setContentSize({100, 100});
    EXPECT_EQ(small->minContainerOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewNeverReachItsContent) {
    // Item 4 lies at x 600..700 in the content, beyond the view's right edge
    // (100..500): drawn it would be clipped away.
    tap({650 + 100, 150});
    tap({700, 150});
    EXPECT_TRUE(pressed.empty());
    // Scrolled into the view, it works.
    view->setContentOffset({-300, 0});
    tap({400, 150});
    EXPECT_EQ(pressed, std::vector<int>{4});
    // A drag that starts outside the view does not scroll it.
    drag({50, 150}, {-200, 150});
    EXPECT_EQ(view->getContentOffset(), Vec2(-300, 0));
}

TEST_F(ScrollViewTest, TouchOffLeavesTheContentToTheMenu) {
    view->setTouchEnabled(false);
    drag({300, 150}, {100, 150});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_TRUE(pressed.empty());  // released off the item
    tap({300, 150});
    EXPECT_EQ(pressed, std::vector<int>{1});
}

TEST_F(ScrollViewTest, AMenuAtTheViewsOwnPriorityLetsADragScrollAndATapPress) {
    menu->setTouchPriority(view->getTouchPriority());
    drag({300, 150}, {250, 150});
    EXPECT_EQ(view->getContentOffset(), Vec2(-50, 0));
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(itemTagged(1)->isSelected());
    tap({250, 150});
    drag({250, 150}, {254, 153});
    EXPECT_EQ(pressed, (std::vector<int>{1, 1})) << "a tap, and a small wobble, still press";
    EXPECT_EQ(view->getContentOffset(), Vec2(-50, 0));

    // A menu beside the view, registered later at the same priority, is
    // still served first: one over the view keeps the drag to itself.
    Ref<MenuItem> cover = MenuItem::create([this](MenuItem* s) { pressed.push_back(s->getTag()); });
    cover->setContentSize({400, 100});
    cover->setPosition(300, 150);
    cover->setTag(99);
    Ref<Menu> over = Menu::create({cover});
    over->setTouchPriority(view->getTouchPriority());
    scene->addChild(over);
    drag({300, 150}, {200, 150});
    EXPECT_EQ(view->getContentOffset(), Vec2(-50, 0));
    EXPECT_EQ(pressed, (std::vector<int>{1, 1, 99}));
}

TEST_F(ScrollViewTest, AnimatedOffsetGetsThereOverAFewFrames) {
    view->setContentOffset({-200, 0}, true);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    frames(2);
    EXPECT_LT(view->getContentOffset().x, 0);
    EXPECT_GT(view->getContentOffset().x, -200);
    frames(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(-200, 0));
    // A touch stops an animation where it is.
    view->setContentOffset({0, 0}, true);
    frames(2);
    touch(TouchPhase::Began, {300, 150});
    const Vec2 held = view->getContentOffset();
    frames(30);
    EXPECT_EQ(view->getContentOffset(), held);
    touch(TouchPhase::Cancelled, {300, 150});
}

TEST_F(ScrollViewTest, DrawingIsClippedToTheView) {
    CountingRenderer r;
    std::vector<std::string> drawn;
    view->getContainer()->addChild(Probe::create("content", &drawn));
    scene->visit(r, Affine::identity());
    ASSERT_EQ(r.clips.size(), 1u);
    EXPECT_EQ(r.clips[0], Rect(100, 100, 400, 100));
    EXPECT_EQ(r.clipDepth, 0);
    EXPECT_EQ(drawn, std::vector<std::string>{"content"});

    view->setClippingToBounds(false);
    scene->visit(r, Affine::identity());
    EXPECT_EQ(r.clips.size(), 1u);
}

} // namespace
} // namespace coretest
