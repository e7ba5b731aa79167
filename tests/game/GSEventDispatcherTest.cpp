// Named events between widgets and screens: who is called, in which order,
// and what survives when a callback subscribes, unsubscribes or destroys
// either side (run under the sanitizers too).
#include "Classes/GSEventDispatcher.h"
#include "Classes/GSEventListerner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Widget : GSEventDispatcher {};

// The log belongs to the fixture and not to the screen, so what a screen noted can still be read
// after that screen has been destroyed.
struct Screen : GSEventListerner {
    explicit Screen(std::string n, std::vector<std::string>* calls) : name(std::move(n)), log(calls) {}
    // A callback that notes "<screen>:<event>" and then runs `then`.
    std::function<void(GSEvent)> note(std::function<void()> then = nullptr) {
        // The closure holds a bare `this`, so it may run only while the screen lives. A dispatcher
        // that kept the record of a destroyed screen would make this lambda read freed memory,
        // which a sanitizer run reports.
        return [this, then](GSEvent e) {
            // Noted before `then` runs, so entries stand in the order in which the callbacks
            // began, even when `then` changes the subscriptions.
            log->push_back(name + ":" + e.name);
            if (then) then();
        };
    }
    std::string name;
    std::vector<std::string>* log;
};

class EventDispatcher : public ::testing::Test {
protected:
    // Screens made here share one log, which makes the order of calls between different screens
    // visible. The log is a fixture member and so outlives the screens a test body holds.
    std::unique_ptr<Screen> screen(const std::string& name) { return std::make_unique<Screen>(name, &calls); }
    std::vector<std::string> calls;
};

TEST_F(EventDispatcher, TheSameListenerTwiceOnOneNameGetsOneDeliveryToTheFirstCallback) {
    Widget widget;
    auto a = screen("a");
    widget.addEventListener({"w_tap", a.get(), a->note()});
    // Same name and same listener but another callback: the pair of name and listener decides what
    // a duplicate is, and the callback plays no part. The later record is dropped and does not
    // replace the first.
    widget.addEventListener({"w_tap", a.get(), [this](GSEvent) { calls.push_back("second callback"); }});
    widget.dispatchEvent({&widget, "w_tap"});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:w_tap"}));
    EXPECT_EQ(widget.listenerCount(), 1u);
    EXPECT_EQ(a->dispatcherCount(), 1u);
}

TEST_F(EventDispatcher, RecordsOfTheNameAreCalledInSubscriptionOrderAndEmptyCallbacksSkipped) {
    Widget widget;
    auto a = screen("a"), b = screen("b"), c = screen("c");
    widget.addEventListener({"w_tap", b.get(), b->note()});
    widget.addEventListener({"w_other", a.get(), a->note()});
    // The record is kept although its callback is empty. Dispatch has to test for that, because
    // calling an empty std::function throws std::bad_function_call.
    widget.addEventListener({"w_tap", c.get(), nullptr});
    widget.addEventListener({"w_tap", a.get(), a->note()});
    // Stays null unless the dropped callback runs after all, which the log alone would not show
    // because that callback notes nothing there.
    GSEventDispatcher* seenSender = nullptr;
    widget.addEventListener({"w_tap", c.get(), [&](GSEvent e) { seenSender = e.sender; }}); // a duplicate of c: dropped
    widget.dispatchEvent({&widget, "w_tap"});
    EXPECT_EQ(calls, (std::vector<std::string>{"b:w_tap", "a:w_tap"}));
    EXPECT_EQ(seenSender, nullptr) << "c's first record, with no callback, is the one kept";
}

TEST_F(EventDispatcher, ARecordAddedDuringADispatchIsReachedInThatDispatch) {
    Widget widget;
    auto a = screen("a"), b = screen("b");
    // Keeps the new screens alive after the callback returns; otherwise their destruction would
    // take their records out again. Declared after the widget, it is destroyed before it, so the
    // screens leave a dispatcher that still exists.
    std::vector<std::unique_ptr<Screen>> late;
    widget.addEventListener({"w_tap", a.get(), a->note([&] {
        // Enough records to make the list move in memory while a's callback runs.
        for (int i = 0; i < 20; ++i) {
            late.push_back(screen("late" + std::to_string(i)));
            widget.addEventListener({"w_tap", late.back().get(), nullptr});
        }
        // With a's own record and the 20 empty ones before it, b's becomes record 22. It is
        // reached only if dispatch looks at the current end of the list after each callback, not
        // at a length taken at the start.
        widget.addEventListener({"w_tap", b.get(), b->note()});
    })});
    widget.dispatchEvent({&widget, "w_tap"});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:w_tap", "b:w_tap"}));
}

TEST_F(EventDispatcher, ADestroyedListenerIsCalledNoMore) {
    Widget widget;
    auto a = screen("a"), b = screen("b");
    widget.addEventListener({"w_tap", a.get(), a->note()});
    widget.addEventListener({"w_hold", a.get(), a->note()});
    widget.addEventListener({"w_tap", b.get(), b->note()});
    // a holds records under two names. Its destruction must clear both, which brings the widget
    // from three records down to b's one.
    a.reset();
    widget.dispatchEvent({&widget, "w_tap"});
    widget.dispatchEvent({&widget, "w_hold"});
    EXPECT_EQ(calls, (std::vector<std::string>{"b:w_tap"}));
    EXPECT_EQ(widget.listenerCount(), 1u);
}

TEST_F(EventDispatcher, ADestroyedDispatcherLeavesItsListenersNothingToUndo) {
    auto widget = std::make_unique<Widget>();
    auto other = std::make_unique<Widget>();
    auto a = screen("a");
    widget->addEventListener({"w_tap", a.get(), a->note()});
    other->addEventListener({"w_tap", a.get(), a->note()});
    // The dispatcher dies first here and has to erase itself from a's notes, leaving the one for
    // `other`.
    widget.reset();
    EXPECT_EQ(a->dispatcherCount(), 1u);
    a.reset(); // would reach the freed widget if its note had stayed
    // The survivor was told as well: destroying a took its record out of `other`.
    EXPECT_EQ(other->listenerCount(), 0u);
}

TEST_F(EventDispatcher, RemovingAListenerTakesOutItsFirstRecordAndTheListenersNote) {
    auto widget = std::make_unique<Widget>();
    auto a = screen("a"), b = screen("b");
    widget->addEventListener({"w_tap", a.get(), a->note()});
    widget->addEventListener({"w_tap", b.get(), b->note()});
    widget->addEventListener({"w_hold", a.get(), a->note()});
    // The callback is null because removal matches on name and listener. b's record under the same
    // name and a's record under w_hold both stay.
    widget->removeListener({"w_tap", a.get(), nullptr});
    widget->dispatchEvent({widget.get(), "w_tap"});
    widget->dispatchEvent({widget.get(), "w_hold"});
    EXPECT_EQ(calls, (std::vector<std::string>{"b:w_tap", "a:w_hold"}));
    EXPECT_EQ(a->dispatcherCount(), 1u);
    // The dispatcher goes first; the listener's remaining notes must not point at it.
    widget.reset();
    EXPECT_EQ(a->dispatcherCount(), 0u);
}

// What a callback does to the two sides while the dispatch is running.
TEST_F(EventDispatcher, DispatchSurvivesCallbacksThatDestroyEitherSide) {
    struct Case {
        // The owning pointers are passed by reference so that a case can reset them while
        // dispatchEvent is still running on the widget.
        const char* name;
        // Runs inside the first callback, with the widget and the three screens.
        std::function<void(std::unique_ptr<Widget>&, std::vector<std::unique_ptr<Screen>>&)> inside;
        std::vector<std::string> expected;
    };
    // When s0's record disappears during its own call, the later records move up, yet s1 must not
    // be skipped. When the widget itself goes, dispatch must stop without touching its members
    // again, so s1 and s2 are not called.
    const Case cases[] = {
        {"the called listener destroys itself",
         [](auto&, auto& screens) { screens[0].reset(); },
         {"s0:w_tap", "s1:w_tap", "s2:w_tap"}},
        {"a later listener is destroyed",
         [](auto&, auto& screens) { screens[1].reset(); },
         {"s0:w_tap", "s2:w_tap"}},
        {"the dispatcher is destroyed",
         [](auto& widget, auto&) { widget.reset(); },
         {"s0:w_tap"}},
        {"the listener unsubscribes and subscribes again",
         [](auto& widget, auto& screens) {
             widget->removeListener({"w_tap", screens[0].get(), nullptr});
             // The new record goes to the end of the list and is reached in the same dispatch,
             // which gives the fourth entry. It uses a plain note(), so this second call of s0
             // does not subscribe again and the dispatch ends.
             widget->addEventListener({"w_tap", screens[0].get(), screens[0]->note()});
         },
         {"s0:w_tap", "s1:w_tap", "s2:w_tap", "s0:w_tap"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        auto widget = std::make_unique<Widget>();
        std::vector<std::unique_ptr<Screen>> screens;
        for (int i = 0; i < 3; ++i) screens.push_back(screen("s" + std::to_string(i)));
        bool first = true;
        for (auto& s : screens) {
            Screen* listener = s.get();
            // `listener` is copied because it changes with each turn of the loop, while the
            // objects captured by reference outlive the dispatch.
            widget->addEventListener({"w_tap", listener, [&, listener](GSEvent e) {
                                          listener->log->push_back(listener->name + ":" + e.name);
                                          // Comes last because `inside` may destroy the listener,
                                          // the widget or this closure's record. The flag is
                                          // cleared before the call, so later callbacks only log.
                                          if (std::exchange(first, false)) c.inside(widget, screens);
                                      }});
        }
        Widget* sender = widget.get();
        sender->dispatchEvent({sender, "w_tap"});
        EXPECT_EQ(calls, c.expected);
        if (widget) {
            calls.clear();
            // A second dispatch shows that the list is still usable after the change. The record
            // count must then equal the living screens: 2 when one was destroyed, 3 after
            // subscribing again.
            widget->dispatchEvent({widget.get(), "w_tap"});
            EXPECT_EQ(widget->listenerCount(), static_cast<std::size_t>(std::count_if(
                                                   screens.begin(), screens.end(), [](auto& s) { return s != nullptr; })));
        }
        // Screens go before the widget, so they leave a living dispatcher. In the case that
        // destroyed the widget, they must have nothing left to undo.
        screens.clear();
        widget.reset();
    }
}

} // namespace
