/*
 * Sends touches through the dispatcher and checks which menu items call back, which look pressed,
 * and which touches get past a menu to the layers below. Items built by the fixture append their
 * tag to one shared list, so a single comparison covers both which items fired and in what order.
 * Results are read straight after each touch, and no test here steps a frame.
 */
#include "CoreTestSupport.h"

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/input/Touch.h"

namespace coretest {
namespace {

class MenuTest : public CoreTest {
protected:
    // An item of 100 x 50 centred on `at`, counting its activations.
    Ref<MenuItem> item(Vec2 at, int tag) {
        // The callback captures the fixture, which outlives the item because TearDown releases the
        // scene before the members are destroyed.
        Ref<MenuItem> i = MenuItem::create([this](MenuItem* sender) { pressed.push_back(sender->getTag()); });
        i->setContentSize({100, 50});
        i->setPosition(at);
        i->setTag(tag);
        return i;
    }
    std::vector<int> pressed;
};

// Catches whatever touches reach below the menus.
class Floor : public Layer {
public:
    // Touches come in batches, so the batch size is added rather than one per call.
    void onTouchesBegan(const std::vector<Touch*>& ts) override { began += static_cast<int>(ts.size()); }
    int began = 0;
};

TEST_F(MenuTest, ItemActivatesWhenTheTouchThatBeganOnItEndsOnIt) {
    Ref<MenuItem> a = item({100, 100}, 1);
    Ref<MenuItem> b = item({300, 100}, 2);
    scene->addChild(Menu::create({a, b}));
    struct Case {
        const char* name;
        std::vector<std::pair<TouchPhase, Vec2>> events;
        std::vector<int> expected;
    };
    using P = TouchPhase;
    // Item a covers x 50 to 150 and y 75 to 125, and b covers x 250 to 350 at the same height. So
    // (150, 125) is a's corner and counts as a hit, (110, 90) is inside a, and x = 200 lies in the
    // gap between them.
    const Case cases[] = {
        {"tap", {{P::Began, {100, 100}}, {P::Ended, {100, 100}}}, {1}},
        {"tap on the edge", {{P::Began, {150, 125}}, {P::Ended, {150, 125}}}, {1}},
        {"released outside", {{P::Began, {100, 100}}, {P::Ended, {200, 100}}}, {}},
        {"off and back on", {{P::Began, {100, 100}}, {P::Moved, {200, 100}}, {P::Moved, {110, 90}}, {P::Ended, {110, 90}}}, {1}},
        {"slid onto another item", {{P::Began, {100, 100}}, {P::Moved, {300, 100}}, {P::Ended, {300, 100}}}, {}},
        {"began between items", {{P::Began, {200, 100}}, {P::Moved, {300, 100}}, {P::Ended, {300, 100}}}, {}},
        {"cancelled", {{P::Began, {300, 100}}, {P::Cancelled, {300, 100}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one menu, so the list is cleared here, and the checks below make sure no
        // case leaves an item selected for the next.
        pressed.clear();
        for (const auto& [phase, at] : c.events) touch(phase, at);
        EXPECT_EQ(pressed, c.expected);
        EXPECT_FALSE(a->isSelected());
        EXPECT_FALSE(b->isSelected());
    }
}

TEST_F(MenuTest, ItemIsPressedOnlyWhileTheTouchStaysOnIt) {
    Ref<MenuItem> a = item({100, 100}, 1);
    scene->addChild(Menu::create({a}));
    touch(TouchPhase::Began, {100, 100});
    EXPECT_TRUE(a->isSelected());
    // The item's top edge is at y = 125, so 200 is off it and 110 is back on it.
    touch(TouchPhase::Moved, {100, 200});
    EXPECT_FALSE(a->isSelected());
    touch(TouchPhase::Moved, {100, 110});
    EXPECT_TRUE(a->isSelected());
    // A second finger does not take over the menu.
    touch(TouchPhase::Began, {100, 100}, 1);
    touch(TouchPhase::Ended, {100, 100}, 1);
    EXPECT_TRUE(pressed.empty());
    // Only the finger that began the press, id 0, completes it.
    touch(TouchPhase::Ended, {100, 110});
    EXPECT_EQ(pressed, std::vector<int>{1});
}

TEST_F(MenuTest, DisabledHiddenAndCoveredItemsAreIgnored) {
    Ref<MenuItem> disabled = item({100, 100}, 1);
    disabled->setEnabled(false);
    Ref<MenuItem> hidden = item({300, 100}, 2);
    hidden->setVisible(false);
    Ref<MenuItem> under = item({500, 100}, 3);
    // The two overlap: under spans x 450 to 550 and over spans 470 to 570. A tap at 460 hits only
    // the first, while 520 hits both and goes to the one added later.
    Ref<MenuItem> over = item({520, 100}, 4);
    Ref<Menu> menu = Menu::create({disabled, hidden, under, over});
    scene->addChild(menu);
    tap({100, 100});
    tap({300, 100});
    tap({460, 100});  // only the lower item is here
    tap({520, 100});  // both: the one drawn on top wins
    EXPECT_EQ(pressed, (std::vector<int>{3, 4}));

    pressed.clear();
    disabled->activate();  // a disabled item never calls back
    menu->setEnabled(false);
    tap({520, 100});
    // Enabled again before hiding, so the last tap tests visibility alone.
    menu->setEnabled(true);
    menu->setVisible(false);
    tap({520, 100});
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MenuTest, MenuSwallowsOnlyTheTouchesItClaims) {
    Ref<Floor> floor = createWithInit<Floor>();
    floor->setTouchEnabled(true);
    scene->addChild(floor);
    // The menu is added after the floor. A tap on its item must not reach the floor, while one
    // that misses the item must.
    scene->addChild(Menu::create({item({100, 100}, 1)}));
    tap({100, 100});
    EXPECT_EQ(floor->began, 0);
    tap({400, 400});
    EXPECT_EQ(floor->began, 1);
}

TEST_F(MenuTest, MenuAtTheOriginUsesWindowPositionsAndItemsHitInAnyTransform) {
    Ref<Menu> menu = Menu::create();
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(menu->getContentSize(), Size(1000, 500));
    EXPECT_EQ(menu->getTouchPriority(), -128);
    Ref<MenuItem> turned = item({500, 250}, 7);
    turned->setRotation(90);  // now 50 wide and 100 tall
    turned->setScale(0.5f);    // now 25 wide and 50 tall
    menu->addChild(turned);
    scene->addChild(menu);
    // The turned item covers x 487.5 to 512.5 and y 225 to 275, so this tap hits and the next
    // misses. With the rotation ignored, the box would be x 475 to 525 and y 237.5 to 262.5, and
    // the two results would swap.
    tap({500, 270});
    tap({520, 250});
    EXPECT_EQ(pressed, std::vector<int>{7});
}

TEST_F(MenuTest, CallbackGetsTheItemAndMayTearDownTheMenu) {
    bool freed = false;
    {
        Ref<Probe> holder = Probe::create("holder", nullptr, &freed);
        // The holder is captured as a raw pointer because it owns the menu, the item and so this
        // callback. A counted reference would form a cycle and the holder would never be freed.
        Ref<MenuItem> i = MenuItem::create([this, h = holder.get()](MenuItem* sender) {
            // The tag is read before the removal, which drops the scene's reference to the holder.
            pressed.push_back(sender->getTag());
            h->removeFromParent();
        });
        i->setContentSize({10, 10});
        i->setPosition(50, 50);
        i->setTag(9);
        holder->addChild(Menu::create({i}));
        scene->addChild(holder);
    }
    // The enclosing block has released the local references, so the scene alone keeps the holder
    // alive, and it must be gone once the tap returns.
    tap({50, 50});
    EXPECT_EQ(pressed, std::vector<int>{9});
    EXPECT_TRUE(freed);
}

TEST_F(MenuTest, ItemWithImagesShowsTheRightOne) {
    Ref<Node> normal = Node::create();
    normal->setContentSize({80, 40});
    Ref<Node> selected = Node::create();
    selected->setScale(0.9f);
    // Creating the item resets this image's anchor to the origin but must keep the offset set
    // here.
    selected->setPosition(4, 2);
    Ref<Node> disabled = Node::create();
    Ref<MenuItemSprite> i = MenuItemSprite::create(normal, selected, disabled, nullptr);
    ASSERT_TRUE(i);
    EXPECT_EQ(i->getContentSize(), Size(80, 40));
    EXPECT_EQ(i->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(selected->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(selected->getPosition(), Vec2(4, 2));

    // Joins a letter for each visible image, so two showing at once would give "ns" and fail the
    // comparison.
    auto shown = [&] {
        return std::string(normal->isVisible() ? "n" : "") + (selected->isVisible() ? "s" : "") +
               (disabled->isVisible() ? "d" : "");
    };
    EXPECT_EQ(shown(), "n");
    i->selected();
    EXPECT_EQ(shown(), "s");
    // Back to normal first, so the disabled image is checked from an unpressed item.
    i->unselected();
    i->setEnabled(false);
    EXPECT_EQ(shown(), "d");

    // Without a pressed or disabled image the normal one stays.
    Ref<Node> only = Node::create();
    Ref<MenuItemSprite> plain = MenuItemSprite::create(only, nullptr, nullptr, nullptr);
    plain->selected();
    EXPECT_TRUE(only->isVisible());
    plain->setEnabled(false);
    EXPECT_TRUE(only->isVisible());

    // The normal image is required, and without it create returns a null reference.
    EXPECT_FALSE(MenuItemSprite::create(nullptr, selected, nullptr, nullptr));
}

TEST_F(MenuTest, OverlayThatSwallowsEverythingStillServesItsOwnMenu) {
    // The scene's menu at the default priority, and an overlay at -140 that
    // claims every touch with a menu of its own at the same priority.
    scene->addChild(Menu::create({item({100, 100}, 1)}));
    class Overlay : public Layer {
    public:
        bool onTouchBegan(Touch*) override { return true; }
    };
    Ref<Overlay> overlay = createWithInit<Overlay>();
    // One-by-one mode delivers touches through onTouchBegan, where returning true claims them.
    overlay->setTouchMode(TouchMode::OneByOne);
    // Lower values are served first, so -140 puts the overlay ahead of the scene's menu at -128.
    overlay->setTouchPriority(-140);
    overlay->setTouchEnabled(true);
    Ref<Menu> own = Menu::create({item({300, 100}, 2)});
    own->setTouchPriority(-140);
    overlay->addChild(own);
    scene->addChild(overlay, 5);

    // This tap lands on the scene's item but the overlay claims it. The next one reaches the
    // overlay's own menu despite the equal priority, so only 2 is recorded.
    tap({100, 100});
    tap({300, 100});
    EXPECT_EQ(pressed, std::vector<int>{2});
    // Once the overlay is removed it must stop claiming touches, so the same tap now reaches item
    // 1.
    overlay->removeFromParent();
    tap({100, 100});
    EXPECT_EQ(pressed, (std::vector<int>{2, 1}));
}

} // namespace
} // namespace coretest
