/*
 * Pins down what the game_services functions promise to the game, using the recording FakeHost:
 * one yes/no dialog at a time, host calls with exact arguments, a trace event for host calls, and
 * pausing. The facade keeps state between calls, namely the host, the pending dialog, the cached
 * device model and the pause flags, so the order of steps within a test matters. Installing a host
 * resets the dialog and the model. PauseTest also cleans up the director and the settings, which
 * the facade acts on.
 */
#include "FakeHost.h"

#include "engine/director/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"
#include "platform_services/BuildSettings.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>

using game_services::open_yes_no_dialog;
using game_services::set_yes_no_dialog_result;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Fixed texts, so that a shown dialog with the default message equals kDialogShown; tests vary
// only the id, the observer and sometimes the message.
bool openDialog(unsigned id, game_services::ui_dialog_observer* observer, const std::string& message = "Rate?") {
    return open_yes_no_dialog(id, observer, message, "Title", "No", "Yes", "Cancel");
}

const HostCall kDialogShown{"showDialogYesNo", {"Rate?", "Title", "No", "Yes", "Cancel"}};

} // namespace

// --- the yes/no dialog

TEST_F(FacadeTest, DialogIsRefusedWhilePendingAndItsObserverHearsOneAnswer) {
    RecordingObserver first;
    RecordingObserver second;
    ASSERT_TRUE(openDialog(1, &first));
    EXPECT_THAT(record->take(), ElementsAre(kDialogShown)); // texts in the host's order
    EXPECT_TRUE(game_services::is_yes_no_dialog_pending());

    EXPECT_FALSE(openDialog(2, &second));
    // The refusal happens in the facade, before the host is asked.
    EXPECT_THAT(record->take(), IsEmpty());

    set_yes_no_dialog_result(1);
    EXPECT_THAT(first.answers, ElementsAre(std::pair{1u, 1}));
    EXPECT_FALSE(game_services::is_yes_no_dialog_pending());

    set_yes_no_dialog_result(0); // a stray answer: nobody pending
    EXPECT_THAT(first.answers, ElementsAre(std::pair{1u, 1}));
    EXPECT_THAT(second.answers, IsEmpty());

    // The answer freed the slot. The refused dialog 2 was not queued, so its observer first hears
    // of id 3.
    EXPECT_TRUE(openDialog(3, &second));
    set_yes_no_dialog_result(2);
    EXPECT_THAT(second.answers, ElementsAre(std::pair{3u, 2}));
}

// A dialog can fail in two ways: the facade turns down an empty message without asking the host,
// or the host cannot show it. Neither may leave a pending mark, because that would block every
// later dialog.
TEST_F(FacadeTest, DialogThatIsNotShownLeavesNothingPending) {
    RecordingObserver observer;
    EXPECT_FALSE(openDialog(1, &observer, "")); // empty message
    EXPECT_THAT(record->take(), IsEmpty());
    EXPECT_FALSE(game_services::is_yes_no_dialog_pending());

    record->missing = {"showDialogYesNo"};
    EXPECT_FALSE(openDialog(2, &observer));
    EXPECT_FALSE(game_services::is_yes_no_dialog_pending());

    record->missing.clear();
    EXPECT_TRUE(openDialog(3, &observer));
}

TEST_F(FacadeTest, ObserverDestroyedWhileItsDialogIsOpenIsNeverCalled) {
    {
        // RecordingObserver has no destructor of its own, so the cancelling has to come from its
        // base class when the block ends.
        RecordingObserver doomed;
        ASSERT_TRUE(openDialog(1, &doomed));
    }
    // The host's dialog is still on screen: a new one must wait for its answer.
    RecordingObserver next;
    EXPECT_FALSE(openDialog(2, &next));
    // The answer reaches nobody but still ends the pending state, which is why the dialog with id
    // 3 can open below.
    set_yes_no_dialog_result(0); // would reach freed memory without the cancel
    EXPECT_FALSE(game_services::is_yes_no_dialog_pending());
    EXPECT_THAT(next.answers, IsEmpty());
    EXPECT_TRUE(openDialog(3, &next));
}

TEST_F(FacadeTest, CancelOnlyForgetsTheObserverItNames) {
    RecordingObserver pending;
    RecordingObserver other;
    ASSERT_TRUE(openDialog(1, &pending));
    // Neither a different observer nor null matches the pending one, so the answer must still
    // arrive.
    game_services::cancel_yes_no_dialog(&other);
    game_services::cancel_yes_no_dialog(nullptr);
    set_yes_no_dialog_result(1);
    EXPECT_THAT(pending.answers, ElementsAre(std::pair{1u, 1}));
}

TEST_F(FacadeTest, ObserverMayOpenTheNextDialogFromItsAnswer) {
    struct Chaining : game_services::ui_dialog_observer {
        bool reopened = false;
        void ui_on_yes_no_dialog(unsigned id, int) override {
            // The id check ends the chain: the answer to dialog 1 opens dialog 2, and an answer to
            // 2 would open nothing.
            if (id == 1) reopened = openDialog(2, this);
        }
    } chaining;
    ASSERT_TRUE(openDialog(1, &chaining));
    // For the reopening to succeed, the facade must clear the pending dialog before it calls the
    // observer; clearing afterwards would refuse dialog 2 or wipe it out.
    set_yes_no_dialog_result(0);
    EXPECT_TRUE(chaining.reopened);
    EXPECT_TRUE(game_services::is_yes_no_dialog_pending());
    EXPECT_EQ(record->take().size(), 2u);
}

// The facade has to register the observer before it calls the host, or an answer given inside that
// call would be lost. The open call still returns true although nothing is pending any more.
TEST_F(FacadeTest, HostMayAnswerFromInsideTheDialogCall) {
    record->answerInsideDialog = 0;
    RecordingObserver observer;
    EXPECT_TRUE(openDialog(4, &observer));
    EXPECT_THAT(observer.answers, ElementsAre(std::pair{4u, 0}));
    EXPECT_FALSE(game_services::is_yes_no_dialog_pending());
}

// The facade neither clamps nor rejects a number: -1 arrives as -1, and each one ends the dialog
// just like a regular answer.
TEST_F(FacadeTest, AnswersOutsideYesNoCancelAreHandedOnAsTheyAre) {
    for (int answer : {-1, 3, 1000}) {
        RecordingObserver observer;
        ASSERT_TRUE(openDialog(1, &observer));
        set_yes_no_dialog_result(answer);
        EXPECT_THAT(observer.answers, ElementsAre(std::pair{1u, answer})) << "answer " << answer;
        EXPECT_FALSE(game_services::is_yes_no_dialog_pending());
    }
}

TEST_F(FacadeTest, NewHostForgetsPendingDialogAndCachedModel) {
    record->models = {"GT-I9100"};
    // Fills the model cache, so that the check after the swap can show it was dropped.
    ASSERT_TRUE(game_services::is_galaxy_s2());
    RecordingObserver observer;
    ASSERT_TRUE(openDialog(1, &observer));

    // A separate record with another model, so an answer of true below could only come from the
    // old cache.
    auto fresh = std::make_shared<HostRecord>();
    fresh->models = {"SM-G900F"};
    game_services::set_host(std::make_unique<FakeHost>(fresh));
    EXPECT_FALSE(game_services::is_yes_no_dialog_pending());
    EXPECT_FALSE(game_services::is_galaxy_s2());
    // A late answer to the old host's dialog finds no observer.
    set_yes_no_dialog_result(0);
    EXPECT_THAT(observer.answers, IsEmpty());
}

// --- host calls

TEST_F(FacadeTest, MissingHostMethodsMakeCallsDoNothingAndQueriesFalse) {
    // Both values would make the queries true, so a false answer can only come from the missing
    // methods.
    record->tablet = 1;
    record->models = {"GT-I9100"};
    record->missing = {"isTablet", "openUrl", "logEvent", "rateMe", "sendEmail", "openGooglePlusPage",
                       "showDialogYesNo", "facebookPostWall", "getDeviceModel"};
    // The first round has a host that lacks the methods, the second has no host; callers must not
    // notice a difference.
    for (const bool installed : {true, false}) {
        if (!installed) game_services::set_host(nullptr); // no host at all
        RecordingObserver observer;
        EXPECT_FALSE(game_services::is_tablet());
        EXPECT_FALSE(game_services::is_galaxy_s2());
        EXPECT_FALSE(openDialog(1, &observer));
        game_services::open_url("https://www.orlembo.example/");
        game_services::on_rate_me_pressed();
        game_services::send_email({"a@b.example", "s", "b", {}, std::nullopt});
        game_services::share_game_score_facebook("text");
        game_services::open_google_plus_page("https://plus.example/");
        EXPECT_THAT(record->take(), IsEmpty());
        EXPECT_FALSE(game_services::is_yes_no_dialog_pending());
    }
}

TEST_F(FacadeTest, TabletOnlyWhenTheHostAnswersOne) {
    // Anything but exactly 1 means no tablet, so 2 and -1 are tried as well as 0. The first pair
    // names the type that the bare braces after it take on.
    for (const auto& [answer, tablet] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        record->tablet = answer;
        EXPECT_EQ(game_services::is_tablet(), tablet) << "host answer " << answer;
    }
}

TEST_F(FacadeTest, HostCallsCarryTheirArgumentsInOrder) {
    // The wall post takes its link from here, not from an argument.
    game_services::init({"https://store.example/lettrova"});
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<HostCall> calls;
    };
    // Cases where the call differs from what was passed in: a null url and show_share reach no
    // host method, the rating button logs its event before it asks for the rating, and a mail
    // without a picture carries an empty string as attachment.
    const std::vector<Case> cases = {
        {"null url", [] { game_services::open_url(static_cast<const char*>(nullptr)); }, {}},
        {"url", [] { game_services::open_url("https://www.orlembo.example/a b"); },
         {{"openUrl", {"https://www.orlembo.example/a b"}}}},
        {"rate me", [] { game_services::on_rate_me_pressed(); },
         {{"logEvent", {"rate_me_pressed"}}, {"rateMe", {}}}},
        {"mail", [] { game_services::send_email({"", "Subject", "<b>Hi</b>", {"x@y.example", "z@y.example"}, {}}); },
         {{"sendEmail", {"", "x@y.example|z@y.example", "Subject", "<b>Hi</b>", ""}}}},
        {"mail with picture", [] { game_services::send_email({"t@y.example", "S", "", {}, "shot.png"}); },
         {{"sendEmail", {"t@y.example", "", "S", "", "shot.png"}}}},
        {"wall post", [] { game_services::share_game_score_facebook("I came across Lettrova"); },
         {{"facebookPostWall",
           {"I came across Lettrova", "https://store.example/lettrova", "Lettrova", build_settings::facebook_caption,
            "Get Lettrova on Google Play. See screenshots and ratings, and read customer reivews",
            build_settings::facebook_picture_link}}}},
        {"google plus", [] { game_services::open_google_plus_page("https://plus.example/+O"); },
         {{"openGooglePlusPage", {"https://plus.example/+O"}}}},
        {"share", [] { game_services::show_share("Lettrova", "text", "https://store.example/"); }, {}},
    };
    for (const auto& c : cases) {
        c.act();
        // take() also empties the record, so each case is compared with its own calls only.
        EXPECT_EQ(record->take(), c.calls) << c.what;
    }
}

// The whole name must match: a trailing space, lower case or the extra G of "GT-I9100G" makes it
// another model.
TEST_F(FacadeTest, GalaxyS2IsOneExactModel) {
    for (const auto& [model, galaxy] : {std::pair{"GT-I9100", true}, {"GT-I9100 ", false}, {"gt-i9100", false},
                                        {"GT-I9100G", false}, {"SM-G900F", false}}) {
        game_services::set_host(std::make_unique<FakeHost>(record)); // forgets the cached model
        // Setting the model after the host is installed is early enough, because the facade asks
        // for it only when is_galaxy_s2 is called.
        record->models = {model};
        EXPECT_EQ(game_services::is_galaxy_s2(), galaxy) << model;
    }
}

// An empty answer counts as not known yet and is not cached. Calls one and two get "", call three
// gets "GT-I9100" and keeps it, and calls four and five never reach the host, hence three recorded
// calls.
TEST_F(FacadeTest, DeviceModelIsAskedWhileEmptyThenCached) {
    record->models = {"", "", "GT-I9100", "SM-G900F"};
    EXPECT_FALSE(game_services::is_galaxy_s2());
    EXPECT_FALSE(game_services::is_galaxy_s2());
    EXPECT_TRUE(game_services::is_galaxy_s2());
    EXPECT_TRUE(game_services::is_galaxy_s2()); // not asked again, though the host would now say otherwise
    EXPECT_TRUE(game_services::is_galaxy_s2());
    EXPECT_EQ(record->take().size(), 3u);
}

TEST_F(FacadeTest, FixedAnswersNeedNoHost) {
    EXPECT_STREQ(game_services::game_title(), "Lettrova");
    EXPECT_STREQ(game_services::GetAppStoreName(), "Google Play Store");
    EXPECT_STREQ(game_services::developer_title(), "Orlembo");
    EXPECT_TRUE(game_services::can_send_email());
    game_services::init({"https://store.example/x"});
    EXPECT_EQ(game_services::store_link(), "https://store.example/x");
    // Neither these answers nor init touch the host, and they leave no host event in the trace.
    EXPECT_THAT(record->take(), IsEmpty());
    EXPECT_THAT(takeEvents("host"), IsEmpty());
}

// --- the trace

TEST_F(FacadeTest, TraceRecordsEveryHostCallWithItsArguments) {
    using nlohmann::json;
    // Declared before the cases because their lambdas hold a reference to it, and dialog 5 stays
    // open across several of them.
    RecordingObserver observer;
    game_services::init({"https://store.example/l"});
    struct Case {
        std::function<void()> act;
        std::vector<json> events; // the fields each event must have
    };
    // The order of the cases matters. Dialog 5 is still pending when 6 is tried, so 6 is refused
    // and leaves no event; result 1 is then delivered to 5, and result 0 finds nobody and is
    // traced as not delivered.
    const std::vector<Case> cases = {
        {[] { game_services::is_tablet(); }, {{{"call", "is_tablet"}}}},
        {[] { game_services::open_url("https://w.example/"); }, {{{"call", "open_url"}, {"url", "https://w.example/"}}}},
        {[] { game_services::open_url(static_cast<const char*>(nullptr)); }, {}},
        {[] { game_services::on_rate_me_pressed(); }, {{{"call", "on_rate_me_pressed"}}}},
        {[&] { open_yes_no_dialog(5, &observer, "M", "T", "N", "Y", "C"); },
         {{{"call", "open_yes_no_dialog"}, {"id", 5}, {"message", "M"}, {"title", "T"}, {"no", "N"}, {"yes", "Y"},
           {"cancel", "C"}}}},
        {[&] { open_yes_no_dialog(6, &observer, "refused", "T", "N", "Y", "C"); }, {}},
        {[] { set_yes_no_dialog_result(1); },
         {{{"call", "yes_no_dialog_result"}, {"result", 1}, {"id", 5}, {"delivered", true}}}},
        {[] { set_yes_no_dialog_result(0); }, {{{"call", "yes_no_dialog_result"}, {"result", 0}, {"delivered", false}}}},
        {[] { game_services::send_email({"t@x.example", "S", "B", {"c@x.example"}, std::nullopt}); },
         {{{"call", "send_email"}, {"to", "t@x.example"}, {"extra_recipients", {"c@x.example"}}, {"subject", "S"},
           {"body", "B"}, {"image", nullptr}}}},
        {[] { game_services::share_game_score_facebook("Txt"); },
         {{{"call", "share_game_score_facebook"}, {"text", "Txt"}, {"link", "https://store.example/l"},
           {"title", "Lettrova"}, {"caption", build_settings::facebook_caption},
           {"picture", build_settings::facebook_picture_link}}}},
        {[] { game_services::open_google_plus_page("https://p.example/"); },
         {{{"call", "open_google_plus_page"}, {"link", "https://p.example/"}}}},
        {[] { game_services::is_galaxy_s2(); }, {{{"call", "is_galaxy_s2"}}}},
        {[] { game_services::show_share("a", "b", "c"); }, {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].act();
        const auto events = takeEvents("host");
        // Stops the test on a different count, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(events.size(), cases[i].events.size()) << "case " << i << ": " << json(events).dump();
        for (std::size_t k = 0; k < events.size(); ++k) {
            // Goes through the expected fields only, so an event may carry more than the case
            // lists.
            for (const auto& [key, value] : cases[i].events[k].items()) {
                // A field the event lacks reads as null here instead of throwing.
                EXPECT_EQ(events[k].value(key, json()), value) << "case " << i << " field " << key;
            }
        }
    }
}

// --- pause and resume

class PauseTest : public FacadeTest {
protected:
    void SetUp() override {
        // The base part comes first; it switches on the trace from which the sound and music steps
        // are read.
        FacadeTest::SetUp();
        engine::AudioEngine::setBackend(engine::AudioEngine::Backend::Silent);
    }
    void TearDown() override {
        // The director is shared by all tests in the process, so one left paused here would stay
        // paused for the next.
        engine::Director::get().resume();
        engine::SettingsStore::releaseInstance();
        FacadeTest::TearDown();
    }
};

TEST_F(PauseTest, SetPausedActsOnlyOnAChangedValue) {
    auto& director = engine::Director::get();
    game_services::set_paused(false); // already running: nothing runs
    EXPECT_FALSE(game_services::is_paused());

    game_services::set_paused(true);
    EXPECT_TRUE(game_services::is_paused());
    EXPECT_TRUE(director.isPaused());

    // Resumes the director directly, so that the facade's flag still says paused while the
    // director runs. The repeated set_paused(true) matches the flag and must do nothing, which
    // shows as a director that keeps running.
    director.resume();
    game_services::set_paused(true); // unchanged: pause does not run again
    EXPECT_FALSE(director.isPaused());

    // Now both say paused, so the change to false has a visible effect on the director.
    director.pause();
    game_services::set_paused(false);
    EXPECT_FALSE(game_services::is_paused());
    EXPECT_FALSE(director.isPaused());
}

// With the setting on, the steps are "sound pauseAll", "music pause", "music resume", "sound
// resumeAll". With it off or never written, "music resume" is absent, but the sounds still come
// back.
TEST_F(PauseTest, ResumeBringsMusicBackOnlyWhenBackgroundMusicIsOn) {
    const std::vector<std::string> paused = {"sound pauseAll", "music pause"};
    // The empty optional stands for a setting that was never written, which has to behave like
    // off.
    for (const auto& [setting, music] : {std::pair{std::optional<bool>{}, false}, {false, false}, {true, true}}) {
        // Released before each round, so a value set in one round is not carried into the next by
        // the shared instance.
        engine::SettingsStore::releaseInstance();
        if (setting) engine::SettingsStore::get().setBool("play_bg_music", *setting);
        game_services::set_paused(true);
        EXPECT_TRUE(engine::Director::get().isPaused());
        game_services::set_paused(false);
        EXPECT_FALSE(engine::Director::get().isPaused());

        std::vector<std::string> ops;
        // Reads the trace directly instead of through takeEvents, because sound and music events
        // must be compared in their common order.
        for (const auto& event : engine::Trace::get().take()) {
            const std::string kind = event.value("kind", "");
            if (kind == "sound" || kind == "music") ops.push_back(kind + " " + event.value("op", ""));
        }
        std::vector<std::string> expected = paused;
        // Music comes back before the sounds, and the comparison below checks that order too.
        if (music) expected.push_back("music resume");
        expected.push_back("sound resumeAll");
        EXPECT_EQ(ops, expected) << "play_bg_music " << (setting ? (*setting ? "on" : "off") : "never written");
    }
}

// The background flag and the pause state are independent in both directions: first the flag is
// set around a full pause and resume, then it is cleared while the game is paused.
TEST_F(PauseTest, GoingToBackgroundFlagIsKeptApartFromPause) {
    game_services::set_app_is_goint_to_bg(true);
    EXPECT_FALSE(game_services::is_paused()) << "the flag pauses nothing";
    EXPECT_FALSE(engine::Director::get().isPaused());
    game_services::set_paused(true);
    game_services::set_paused(false);
    EXPECT_TRUE(game_services::is_app_goint_to_bg()) << "pause and resume leave the flag";

    game_services::set_paused(true);
    game_services::set_app_is_goint_to_bg(false);
    EXPECT_TRUE(game_services::is_paused()) << "clearing the flag resumes nothing";
    EXPECT_TRUE(engine::Director::get().isPaused());
    EXPECT_FALSE(game_services::is_app_goint_to_bg());
}
