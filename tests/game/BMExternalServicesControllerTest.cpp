// The actions that leave the game, as the platform facade records them.
#include "GameTestSupport.h"

#include "Classes/BMExternalServicesController.h"

#include "engine/director/Director.h"
#include "platform_services/BuildSettings.h"
#include "platform_services/game_services.h"

#include <functional>

namespace {

// The link handed to the platform facade at set-up, and expected back word for word in the mail
// body and the shared post.
const char* const kStoreLink = "https://store.example/details?id=lettrova";

// Each test runs one or more controller actions and compares everything the facade recorded for
// them, so an additional host call fails as surely as a missing one.
class ExternalActions : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Purged before and after each test, so a director that one test has ended is not what the
        // next one finds.
        engine::Director::purge();
        game_services::init({kStoreLink});
        takeEvents("host");
    }
    void TearDown() override {
        engine::Director::purge();
        GameTest::TearDown();
    }
    static BMExternalServicesController* actions() { return BMExternalServicesController::Inst(); }

    // The host calls an action makes, without their time stamps.
    std::vector<nlohmann::json> hostCalls(const std::function<void()>& action) {
        // The first take throws away whatever was recorded earlier, so the second one returns only
        // what the action itself caused.
        engine::Trace::get().take();
        action();
        std::vector<nlohmann::json> calls;
        for (auto& event : engine::Trace::get().take()) {
            // An action that logs anything fails the test, with the line as the message. The loop
            // goes on, so the host calls are still collected.
            EXPECT_NE(event.value("kind", ""), "log") << event.dump();
            if (event.value("kind", "") != "host") continue;
            // The time differs from run to run and the kind is known to be "host" by now. Without
            // them an event holds just the call and its values and can be compared whole.
            event.erase("t");
            event.erase("kind");
            calls.push_back(event);
        }
        return calls;
    }
};

TEST_F(ExternalActions, TheRecommendationMailGoesToNobodyYetWithTheDeveloperAsExtraRecipient) {
    // The comparison is exact to the character, tags and spaces included, so any change to the
    // mail's wording has to be made here too. The link appears twice, once as text and once as the
    // target.
    const std::string body =
        std::string("Hi,<br/>I came across the application called Lettrova by Orlembo.<br/>I found it interesting."
                    "<br/><br/> Please follow this link to <strong>download</strong> the application. [") +
        kStoreLink + "]<br/><br/> <strong><a href=\"" + kStoreLink +
        "\">Download now: Lettrova</a></strong><br/><br/> Thanks,<br/>";
    const nlohmann::json expected = {{"call", "send_email"},
                                     {"to", ""},
                                     {"extra_recipients", {build_settings::developer_mail}},
                                     {"subject", "I recommend you app Lettrova - Android for your kid"},
                                     {"body", body},
                                     {"image", nullptr}};
    // A list with one element: the action must make this call once and no other.
    EXPECT_EQ(hostCalls([] { actions()->CallButMail(); }), std::vector<nlohmann::json>{expected});
}

TEST_F(ExternalActions, TheFeedbackMailGoesToTheDeveloperWithAnEmptyBody) {
    // The empty recipient list is spelled json::array() because a bare {} would become null and
    // not match an empty array. The recommendation mail is the reverse case, with "to" empty and
    // the developer among the additional recipients.
    const nlohmann::json expected = {{"call", "send_email"},
                                     {"to", build_settings::developer_mail},
                                     {"extra_recipients", nlohmann::json::array()},
                                     {"subject", "Suggestion/ Feedback: Lettrova - Android"},
                                     {"body", ""},
                                     {"image", nullptr}};
    EXPECT_EQ(hostCalls([] { actions()->CallButSuggest(); }), std::vector<nlohmann::json>{expected});
}

TEST_F(ExternalActions, RatingOpensTheRatingPageAndRecordsOnlyThatItWasPressed) {
    // The braces are, from the outside in, the vector, one JSON object and its single key with its
    // value.
    EXPECT_EQ(hostCalls([] { actions()->CallButRateMe(); }),
              (std::vector<nlohmann::json>{{{"call", "on_rate_me_pressed"}}}));
    const nlohmann::json store = engine::SettingsStore::get().snapshot();
    // The default is false, so a key that was never written fails just like one written as false.
    EXPECT_EQ(store.value("on_rate_me_pressed", false), true);
    EXPECT_FALSE(store.contains("isRated")) << "the rating prompt's own key stays untouched";
}

TEST_F(ExternalActions, LinksPagesAndPostsReachTheHostWithTheirValues) {
    const std::string shareText = "I came across the application called Lettrova by Orlembo. I found it interesting.";
    // One row for each action with the host calls it must cause, in order. The empty list for
    // "share" is a check as well: that action must not reach the host at all.
    const struct {
        const char* name;
        std::function<void()> action;
        std::vector<nlohmann::json> calls;
    } cases[] = {
        {"share", [] { actions()->CallButShareCommon(); }, {}},
        {"facebook",
         [] { actions()->CallButFacebook(); },
         {{{"call", "share_game_score_facebook"},
           {"text", shareText},
           {"link", kStoreLink},
           {"title", "Lettrova"},
           {"caption", build_settings::facebook_caption},
           {"description", "Get Lettrova on Google Play. See screenshots and ratings, and read customer reivews"},
           {"picture", build_settings::facebook_picture_link}}}},
        {"twitter", [] { actions()->CallButTwitter(); }, {{{"call", "open_url"}, {"url", build_settings::twitter_link}}}},
        {"website", [] { actions()->CallButWebsite(); }, {{{"call", "open_url"}, {"url", build_settings::website_link}}}},
        {"new game", [] { actions()->CallButNewGame(); }, {{{"call", "open_url"}, {"url", build_settings::new_game_link}}}},
        {"google+",
         [] { actions()->CallButGPlus(); },
         {{{"call", "open_google_plus_page"}, {"link", build_settings::google_plus_link}}}},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since the comparison below is the same line for all
        // of them.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hostCalls(c.action), c.calls);
    }
}

TEST_F(ExternalActions, LeavingEndsTheDirector) {
    // Leaving makes no host call; its effect shows only in the director, which reports that it has
    // ended.
    EXPECT_EQ(hostCalls([] { actions()->ExitFromApp(); }), std::vector<nlohmann::json>{});
    EXPECT_TRUE(engine::Director::get().hasEnded());
    // Asked after the exit on purpose: ending the director must not replace the controller.
    EXPECT_EQ(BMExternalServicesController::Inst(), actions()) << "one controller per process";
}

} // namespace
