/*
 * Turns the game's free-function calls into calls on one installed host and keeps the little state
 * that must outlive a call: the store link, a cached device model, the open dialog and the pause
 * flags. Most host operations write a trace record first and then call the host, so a call the
 * host cannot serve is traced too. The dialog is the one exchange in two halves: opening it stores
 * an id and an observer, and the answer arrives later through a separate function that takes both
 * out of the state again. Installing another host resets the model and the dialog but leaves the
 * link and the flags.
 */
#include "platform_services/game_services.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"
#include "platform_services/BuildSettings.h"
#include "platform_services/Host.h"

#include <cstdio>
#include <utility>

namespace game_services {
namespace {

constexpr const char* kGalaxyS2Model = "GT-I9100";
constexpr const char* kFacebookDescription =
    "Get %s on Google Play. See screenshots and ratings, and read customer reivews";

// The facade's whole state, one per process.
struct State {
    std::unique_ptr<Host> host = std::make_unique<Host>(); // no host: every method missing
    std::string storeLink;
    std::string deviceModel; // cached once the host names a model

    bool dialogPending = false;
    // Read only while dialogPending is true; it keeps its old value after an answer.
    unsigned dialogId = 0;
    ui_dialog_observer* dialogObserver = nullptr; // null once cancelled

    bool paused = false;
    bool goingToBackground = false;
};

State& state() {
    static State s;
    return s;
}

// The host pointer is never null, because set_host puts a plain Host in place of a null one. The
// reference is good only until the next set_host, which destroys the old host.
Host& host() { return *state().host; }

void traceHostCall(const char* call, nlohmann::json fields = nlohmann::json::object()) {
    fields["call"] = call;
    engine::Trace::get().record("host", std::move(fields));
}

// The text is cut at 255 characters if it ever outgrows the buffer; with the present title it
// stays well below that.
std::string facebookDescription() {
    char text[256];
    std::snprintf(text, sizeof text, kFacebookDescription, game_title());
    return text;
}

} // namespace

ui_dialog_observer::~ui_dialog_observer() { cancel_yes_no_dialog(this); }

// An answer to a dialog of the old host that arrives after this finds nothing pending, so it is
// logged and dropped.
void set_host(std::unique_ptr<Host> newHost) {
    State& s = state();
    s.host = newHost ? std::move(newHost) : std::make_unique<Host>();
    s.deviceModel.clear();
    s.dialogPending = false;
    s.dialogObserver = nullptr;
}

// An empty optional compares unequal to 1, so a missing method gives false, and so does any other
// number, such as 2.
bool is_tablet() {
    traceHostCall("is_tablet");
    return host().isTablet() == 1;
}

void open_url(const char* url) {
    if (url == nullptr) return;
    traceHostCall("open_url", {{"url", url}});
    host().openUrl(url);
}

void open_url(const std::string& url) { open_url(url.c_str()); }

// Two host calls under one trace record. The result of logEvent is ignored, so a host without
// event logging still gets rateMe.
void on_rate_me_pressed() {
    traceHostCall("on_rate_me_pressed");
    host().logEvent("rate_me_pressed");
    host().rateMe();
}

// The id is not interpreted here; it comes back to the observer with the answer. A null observer
// is accepted, and its answer is then traced as not delivered.
bool open_yes_no_dialog(unsigned id, ui_dialog_observer* observer, const std::string& message,
                        const std::string& title, const std::string& no, const std::string& yes,
                        const std::string& cancel) {
    State& s = state();
    if (s.dialogPending) {
        engine::logWarning("game_services", "dialog %u refused, dialog %u is still open", id, s.dialogId);
        return false;
    }
    if (message.empty()) return false;
    traceHostCall("open_yes_no_dialog", {{"id", id},
                                         {"message", message},
                                         {"title", title},
                                         {"no", no},
                                         {"yes", yes},
                                         {"cancel", cancel}});
    // Pending before the host call: a host may answer from inside it.
    s.dialogPending = true;
    s.dialogId = id;
    s.dialogObserver = observer;
    // If the host answers from inside this call, the state is already cleared and the observer has
    // already run when true is returned. A refusal undoes the pending mark, otherwise every later
    // dialog would be refused.
    if (!host().showDialogYesNo(message, title, no, yes, cancel)) {
        s.dialogPending = false;
        s.dialogObserver = nullptr;
        return false;
    }
    return true;
}

void set_yes_no_dialog_result(int result) {
    State& s = state();
    // Handed on as it is: the observer decides what an answer of no known kind means.
    if (result < 0 || result > 2) engine::logWarning("game_services", "dialog answer %d is not 0, 1 or 2", result);
    // Copies are taken because the fields are cleared before the callback. With dialog 7 open and
    // result 1, the state is emptied first and the observer then receives (7, 1).
    const bool pending = s.dialogPending;
    ui_dialog_observer* observer = s.dialogObserver;
    const unsigned id = s.dialogId;
    // Cleared before the callback, so the observer may open the next dialog.
    s.dialogPending = false;
    s.dialogObserver = nullptr;

    // Recorded before the callback, so the answer stands in the trace ahead of anything the
    // observer causes. After a cancel, "delivered" is false but the id is still given, since the
    // dialog was pending.
    nlohmann::json fields = {{"result", result}, {"delivered", pending && observer != nullptr}};
    if (pending) fields["id"] = id;
    traceHostCall("yes_no_dialog_result", std::move(fields));
    if (!pending) {
        engine::logWarning("game_services", "dialog answer %d with no dialog open", result);
        return;
    }
    if (observer != nullptr) observer->ui_on_yes_no_dialog(id, result);
}

// Only a matching observer is forgotten, so destroying one observer leaves another's dialog alone.
// dialogPending is left untouched on purpose: the host still owes an answer.
void cancel_yes_no_dialog(ui_dialog_observer* observer) {
    State& s = state();
    if (observer != nullptr && s.dialogObserver == observer) s.dialogObserver = nullptr;
}

bool is_yes_no_dialog_pending() { return state().dialogPending; }

// A missing image is null in the trace but an empty string for the host, which therefore cannot
// tell it from an empty path.
void send_email(const email_info& info) {
    traceHostCall("send_email", {{"to", info.to},
                                 {"extra_recipients", info.extra_recipients},
                                 {"subject", info.subject},
                                 {"body", info.body},
                                 {"image", info.image ? nlohmann::json(*info.image) : nlohmann::json()}});
    host().sendEmail(info.to, info.extra_recipients, info.subject, info.body, info.image.value_or(""));
}

bool can_send_email() { return true; }

void show_share(const std::string&, const std::string&, const std::string&) {}

void share_game_score_facebook(const std::string& text) {
    const std::string& link = state().storeLink;
    const std::string title = game_title();
    const std::string caption = build_settings::facebook_caption;
    const std::string description = facebookDescription();
    const std::string picture = build_settings::facebook_picture_link;
    traceHostCall("share_game_score_facebook", {{"text", text},
                                                {"link", link},
                                                {"title", title},
                                                {"caption", caption},
                                                {"description", description},
                                                {"picture", picture}});
    host().facebookPostWall(text, link, title, caption, description, picture);
}

void open_google_plus_page(const std::string& link) {
    traceHostCall("open_google_plus_page", {{"link", link}});
    host().openGooglePlusPage(link);
}

// A missing method and an empty model both leave the cache empty, so the next call asks and traces
// again; once a model is known, neither happens.
bool is_galaxy_s2() {
    State& s = state();
    if (s.deviceModel.empty()) {
        traceHostCall("is_galaxy_s2");
        s.deviceModel = host().getDeviceModel().value_or("");
    }
    return s.deviceModel == kGalaxyS2Model;
}

const char* game_title() { return "Lettrova"; }
const char* GetAppStoreName() { return "Google Play Store"; }
const char* developer_title() { return "Orlembo"; }

// store_link returns a reference to this stored string, so a later init changes what its holders
// see.
void init(const init_info& info) { state().storeLink = info.store_link; }
const std::string& store_link() { return state().storeLink; }

void game_do_pause() {
    engine::Director::get().pause();
    engine::AudioEngine::get().pauseAllEffects();
    engine::AudioEngine::get().pauseMusic();
}

// The setting is read at the moment of resuming, so music switched off during the pause stays
// silent. A setting that was never stored counts as off.
void game_do_resume() {
    engine::Director::get().resume();
    if (engine::SettingsStore::get().getBool("play_bg_music", false)) engine::AudioEngine::get().resumeMusic();
    engine::AudioEngine::get().resumeAllEffects();
}

// Repeated values are traced with "changed" false and go no further, so effects and music are not
// paused or resumed twice. The flag starts as false, so a first call with false only leaves a
// trace.
void set_paused(bool paused) {
    State& s = state();
    const bool changed = s.paused != paused;
    traceHostCall("set_paused", {{"paused", paused}, {"changed", changed}});
    if (!changed) return;
    s.paused = paused;
    if (paused) {
        game_do_pause();
    } else {
        game_do_resume();
    }
}

bool is_paused() { return state().paused; }
void set_app_is_goint_to_bg(bool going) { state().goingToBackground = going; }
bool is_app_goint_to_bg() { return state().goingToBackground; }

// Not traced, as it runs every frame.
void poll_host_events() { host().pollEvents(); }

} // namespace game_services
