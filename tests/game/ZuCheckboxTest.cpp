// The checkbox and the state button as the parents' area uses them: pressed
// by real touches through the running scene's dispatcher.
#include "WidgetTestSupport.h"

#include "Classes/GSEventListerner.h"
#include "Classes/GSStateButton.h"
#include "Classes/ZuCheckbox.h"

#include "engine/base/Trace.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"

#include <vector>

namespace {

using widgettest::sprite;
using widgettest::WidgetTest;

// A screen that notes the events it gets, with the state the box had then.
struct Panel : GSEventListerner {
    // The name is kept as a string, so the comparison is by text and not by pointer. The default
    // equality lets a whole list of events be checked at once, order included.
    struct Seen {
        std::string name;
        int tag;
        int state;
        bool operator==(const Seen&) const = default;
    };
    // Registers one callback for both event names. It holds a bare pointer to this panel, so the
    // panel must still exist whenever the box can send an event.
    void listenTo(ZuCheckbox* target, std::function<void(ZuCheckbox*)> also = nullptr) {
        auto onEvent = [this, also](GSEvent e) {
            auto* box = dynamic_cast<ZuCheckbox*>(e.sender);
            ASSERT_NE(box, nullptr);
            // Noted before the extra callback runs, because that callback may change boxes and so
            // cause further events. The list therefore keeps the order in which events began.
            seen.push_back({e.name, box->getTag(), box->getState()});
            if (also) also(box);
        };
        target->addEventListener({ZuCheckbox::EVENT_CHECKED, this, onEvent});
        target->addEventListener({ZuCheckbox::EVENT_UNCHECKED, this, onEvent});
    }
    std::vector<Seen> seen;
};

class CheckboxTest : public WidgetTest {
protected:
    // Both pictures are 40 by 40, so touches up to nearly 20 points from the given position land
    // on the box. The scene holds the box too; it stays there until it is removed or the scene
    // goes.
    engine::Ref<ZuCheckbox> box(ZuCheckbox::State initial, engine::Vec2 at, int tag = 0) {
        auto b = ZuCheckbox::create(sprite("on.png"), sprite("off.png"), initial);
        b->setPosition(at);
        b->setTag(tag);
        scene->addChild(b);
        return b;
    }
    // Joins the names of all visible pictures, so a wrong mix shows up in the comparison: both
    // visible gives "on.png+off.png", none gives an empty string.
    static std::string shownImage(const ZuCheckbox& b) {
        std::string shown;
        for (engine::MenuItemSprite* item : {b.getCheckedItem(), b.getUncheckedItem()}) {
            if (!item->isVisible()) continue;
            if (!shown.empty()) shown += "+";
            shown += static_cast<engine::Sprite*>(item->getNormalImage())->getImagePath();
        }
        return shown;
    }
};

TEST_F(CheckboxTest, ShowsOnlyThePictureOfItsStateCentredOnItsPosition) {
    const struct {
        ZuCheckbox::State state;
        const char* shown;
    } cases[] = {{ZuCheckbox::Checked, "on.png"}, {ZuCheckbox::Unchecked, "off.png"}};
    for (const auto& c : cases) {
        auto b = box(c.state, {300, 200});
        EXPECT_EQ(shownImage(*b), c.shown);
        EXPECT_EQ(b->getState(), c.state);
        EXPECT_EQ(b->typeName(), "ZuCheckbox");
        EXPECT_EQ(b->getContentSize(), (engine::Size{40, 40}));
        EXPECT_EQ(b->getCheckedItem()->getTag(), 0);
        EXPECT_EQ(b->getUncheckedItem()->getTag(), 1);
        for (engine::MenuItemSprite* item : {b->getCheckedItem(), b->getUncheckedItem()}) {
            const engine::Size size = item->getContentSize();
            // Converts the middle of the item's own area, (20, 20) here, to the world. This checks
            // where the picture really lies, whatever anchors and parents are in between.
            const engine::Vec2 centre = item->convertToWorldSpace({size.width / 2, size.height / 2});
            EXPECT_FLOAT_EQ(centre.x, 300);
            EXPECT_FLOAT_EQ(centre.y, 200);
        }
        b->removeFromParent();
    }
}

TEST_F(CheckboxTest, TwoPressesReturnToTheFirstStateAndSendOneEventOfEachName) {
    auto b = box(ZuCheckbox::Unchecked, {300, 200}, 7);
    Panel panel;
    panel.listenTo(b);
    tap({300, 200});
    EXPECT_EQ(shownImage(*b), "on.png");
    // 15 points right of and below the centre, so still inside the 40 by 40 box: the whole picture
    // takes the press, not just its middle.
    tap({315, 185});
    EXPECT_EQ(shownImage(*b), "off.png");
    // Each press sends a single event, and the box already has its new state when the listener is
    // called.
    EXPECT_EQ(panel.seen, (std::vector<Panel::Seen>{{ZuCheckbox::EVENT_CHECKED, 7, ZuCheckbox::Checked},
                                                    {ZuCheckbox::EVENT_UNCHECKED, 7, ZuCheckbox::Unchecked}}));
    EXPECT_STREQ(ZuCheckbox::EVENT_CHECKED, "ZuCheckbox_checked");
    EXPECT_STREQ(ZuCheckbox::EVENT_UNCHECKED, "ZuCheckbox_unchecked");
}

TEST_F(CheckboxTest, ThePressedItemShowsTheSamePictureWithoutALogLine) {
    engine::Trace::get().setEnabled(true);
    // Empties the trace, so that only events from here on are looked at below.
    engine::Trace::get().take();
    auto b = box(ZuCheckbox::Checked, {300, 200});
    touch(engine::TouchPhase::Began, {300, 200});
    // Looked at between Began and Ended, because the pressed picture is shown only while the touch
    // is held.
    auto* pressed = static_cast<engine::Sprite*>(b->getCheckedItem()->getSelectedImage());
    ASSERT_NE(pressed, nullptr);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_EQ(pressed->getImagePath(), "on.png");
    // Same picture name but a separate sprite, so normal and pressed can be shown and hidden
    // independently.
    EXPECT_NE(pressed, b->getCheckedItem()->getNormalImage());
    touch(engine::TouchPhase::Ended, {300, 200});
    for (const auto& e : engine::Trace::get().take()) EXPECT_NE(e.value("kind", ""), "log") << e.dump();
    engine::Trace::get().setEnabled(false);
}

TEST_F(CheckboxTest, SilentChangesThePictureAndCallsNobody) {
    auto b = box(ZuCheckbox::Unchecked, {300, 200});
    Panel panel;
    panel.listenTo(b);
    // The second argument asks for silence: the picture follows the state, but no listener is
    // called.
    b->setState(ZuCheckbox::Checked, true);
    EXPECT_EQ(shownImage(*b), "on.png");
    b->setState(ZuCheckbox::Unchecked, true);
    EXPECT_EQ(shownImage(*b), "off.png");
    EXPECT_TRUE(panel.seen.empty());
}

TEST_F(CheckboxTest, AStateOtherThanTheTwoIsStoredAndChangesNothingElse) {
    auto b = box(ZuCheckbox::Checked, {300, 200});
    Panel panel;
    panel.listenTo(b);
    // Not silent, so a missing event here comes from the unknown value and not from the flag. The
    // picture stays that of the last known state.
    b->setState(static_cast<ZuCheckbox::State>(2), false);
    EXPECT_EQ(static_cast<int>(b->getState()), 2);
    EXPECT_EQ(shownImage(*b), "on.png");
    EXPECT_TRUE(panel.seen.empty());
}

TEST_F(CheckboxTest, ARadioGroupListenerSeesTheOtherBoxesEventsBeforeItsOwnCallReturns) {
    std::vector<engine::Ref<ZuCheckbox>> group;
    // Boxes 0, 1 and 2 stand at x = 100, 300 and 500, and only box 0 starts checked.
    for (int i = 0; i < 3; ++i) group.push_back(box(i == 0 ? ZuCheckbox::Checked : ZuCheckbox::Unchecked, {100.0f + 200.0f * static_cast<float>(i), 200}, i));
    Panel panel;
    std::vector<std::string> order;
    for (auto& b : group) {
        panel.listenTo(b, [&](ZuCheckbox* sender) {
            order.push_back("event of " + std::to_string(sender->getTag()));
            // An unchecked box must not start a round of its own. Without this return, the event
            // of box 0 would uncheck the box that was just tapped.
            if (sender->getState() != ZuCheckbox::Checked) return;
            for (auto& other : group) {
                // The change is silent for a box that was not checked, so only the box that loses
                // its check sends an event. Tapping box 2 clears box 1 silently and box 0 with an
                // event.
                if (other.get() != sender) other->setState(ZuCheckbox::Unchecked, other->getState() != ZuCheckbox::Checked);
            }
            order.push_back("others set");
        });
    }
    tap({500, 200}); // the third box
    EXPECT_EQ(shownImage(*group[0]), "off.png");
    EXPECT_EQ(shownImage(*group[2]), "on.png");
    EXPECT_EQ(panel.seen, (std::vector<Panel::Seen>{{ZuCheckbox::EVENT_CHECKED, 2, ZuCheckbox::Checked},
                                                    {ZuCheckbox::EVENT_UNCHECKED, 0, ZuCheckbox::Unchecked}}));
    // The event of box 0 comes before "others set": events are delivered inside setState, not
    // queued, so the listener is entered again while its first call is still running.
    EXPECT_EQ(order, (std::vector<std::string>{"event of 2", "event of 0", "others set"}));
}

TEST_F(CheckboxTest, AMissingPictureIsReportedAndGivesNoBox) {
    engine::Trace::get().setEnabled(true);
    engine::Trace::get().take();
    const struct {
        const char* name;
        bool checked, unchecked;
        int reports;
    } cases[] = {{"no checked picture", false, true, 1}, {"no unchecked picture", true, false, 1}, {"neither", false, false, 2}};
    // Two missing pictures must give two reports, so the check may not stop at the first one.
    // Taking the trace in each pass also empties it, which keeps the counts of the cases apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = ZuCheckbox::create(c.checked ? sprite("on.png") : nullptr, c.unchecked ? sprite("off.png") : nullptr,
                                    ZuCheckbox::Checked);
        EXPECT_EQ(b, nullptr);
        int reports = 0;
        for (const auto& e : engine::Trace::get().take()) {
            if (e.value("kind", "") == "log" && e.value("message", "") == "Null sprite for ZuCheckbox") ++reports;
        }
        EXPECT_EQ(reports, c.reports);
    }
    engine::Trace::get().setEnabled(false);
}

// The button's owner replaces the running scene from its callback, as a
// language choice that rebuilds the screen does.
TEST_F(CheckboxTest, APressedStateButtonShowsItsDisabledPictureAtOnceAndIgnoresTheNextPress) {
    for (const bool replacesScene : {false, true}) {
        SCOPED_TRACE(replacesScene ? "callback replaces the scene" : "callback stays");
        int presses = 0;
        // The three pictures are, in order, the normal, pressed and disabled ones. The callback
        // refers to locals of this pass, so it may only run while they exist.
        auto button = GSStateButton::create(sprite("fr.png"), sprite("fr_pressed.png"), sprite("fr_chosen.png"),
                                            [&](engine::MenuItem* sender) {
                                                ++presses;
                                                EXPECT_EQ(sender->getTag(), 2);
                                                if (replacesScene) engine::Director::get().replaceScene(engine::Scene::create());
                                            });
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->typeName(), "GSStateButton");
        button->setTag(2);
        button->setPosition(500, 250);
        // Each pass brings its own scene, since the callback of the other case replaces the
        // running one.
        auto holder = engine::Scene::create();
        holder->addChild(engine::Menu::create({button}));
        engine::Director::get().replaceScene(holder);
        frames(1);
        // A newly shown scene holds back new touches for a while; a tap sent too early would not
        // reach the button.
        untilTouchesAreTaken();
        tap({500, 250});
        // Checked before another frame runs, so the disabled picture must be set during the press
        // itself. The local reference keeps the button alive even when its callback has replaced
        // the scene.
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(button->getDisabledImage()->isVisible());
        EXPECT_FALSE(button->getNormalImage()->isVisible());
        EXPECT_FALSE(button->getSelectedImage()->isVisible());
        // Tapped again only where the button's scene stays; the count of 1 then shows that the
        // disabled button ignored the press.
        if (!replacesScene) tap({500, 250});
        EXPECT_EQ(presses, 1);
        // Lets the director go on after a replacement while the button and the counter still
        // exist.
        frames(1);
    }
}

} // namespace
