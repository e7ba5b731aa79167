/*
 * Carries out the actions that lead out of the game, each as one short call into the platform
 * services with texts fixed here. Links and the developer's address come from the build settings,
 * while the store link is asked from the platform services at the moment of use. Only the rating
 * action leaves a trace in the settings store, and quitting goes through the director.
 */
#include "Classes/BMExternalServicesController.h"

#include "engine/director/Director.h"
#include "engine/services/SettingsStore.h"
#include "platform_services/BuildSettings.h"
#include "platform_services/game_services.h"

#include <memory>
#include <string>

namespace {

const char* const kShareText = "I came across the application called Lettrova by Orlembo. I found it interesting.";
const char* const kRecommendationSubject = "I recommend you app Lettrova - Android for your kid";
const char* const kFeedbackSubject = "Suggestion/ Feedback: Lettrova - Android";
const char* const kRateMePressedKey = "on_rate_me_pressed";

// The recommendation body (HTML): its fixed pieces around the store link.
std::string recommendationBody(const std::string& storeLink) {
    // The link goes in twice: once in square brackets as readable text, once as the quoted href of
    // the anchor. It is inserted as it is, without HTML escaping.
    return std::string("Hi,<br/>I came across the application called Lettrova by Orlembo.<br/>I found it "
                       "interesting.<br/><br/> Please follow this link to <strong>download</strong> the "
                       "application. [") +
           storeLink + "]<br/><br/> <strong><a href=" + "\"" + storeLink + "\"" +
           ">Download now: Lettrova</a></strong><br/><br/> Thanks,<br/>";
}

} // namespace

BMExternalServicesController* BMExternalServicesController::Inst() {
    // Lives until the process ends.
    static const std::unique_ptr<BMExternalServicesController> instance(new BMExternalServicesController());
    // The static inside the function is built on the first call and owns the object, so callers
    // must not delete the pointer. The private constructor rules out make_unique.
    return instance.get();
}

void BMExternalServicesController::CallButShareCommon() {
    game_services::show_share(game_services::game_title(), kShareText, game_services::store_link());
}

void BMExternalServicesController::CallButFacebook() { game_services::share_game_score_facebook(kShareText); }

void BMExternalServicesController::CallButTwitter() { game_services::open_url(build_settings::twitter_link); }

void BMExternalServicesController::CallButGPlus() {
    game_services::open_google_plus_page(build_settings::google_plus_link);
}

void BMExternalServicesController::CallButWebsite() { game_services::open_url(build_settings::website_link); }

void BMExternalServicesController::CallButNewGame() { game_services::open_url(build_settings::new_game_link); }

void BMExternalServicesController::CallButRateMe() {
    game_services::on_rate_me_pressed();
    engine::SettingsStore& store = engine::SettingsStore::get();
    // The mark is set on each press, whatever the player then does on the store page, and flushed
    // at once rather than left for a later write.
    store.setBool(kRateMePressedKey, true);
    store.flush();
}

void BMExternalServicesController::CallButMail() {
    // Without a way to send mail the button does nothing, and no message is shown from here.
    if (!game_services::can_send_email()) return;
    game_services::email_info mail;
    mail.subject = kRecommendationSubject;
    mail.body = recommendationBody(game_services::store_link());
    // The main recipient stays unset because the friend's address is not known here; the developer
    // is added as an extra one. The feedback mail below sets the developer as its main recipient.
    mail.extra_recipients = {build_settings::developer_mail};
    game_services::send_email(mail);
}

void BMExternalServicesController::CallButSuggest() {
    game_services::email_info mail;
    mail.to = build_settings::developer_mail;
    mail.subject = kFeedbackSubject;
    game_services::send_email(mail);
}

void BMExternalServicesController::ExitFromApp() { engine::Director::get().end(); }
