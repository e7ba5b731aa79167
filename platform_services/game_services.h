#pragma once
// The game's only way to the platform: free functions over the installed Host
// (platform_services/Host.h). A method the host lacks makes a call do nothing
// and a query answer false; with no host installed every method is missing.
// Every call that goes to the host is recorded in the trace as kind "host",
// with "call" (the operation's name) and its arguments.
// Everything here runs on the game thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game_services {

class Host;

struct email_info {
    std::string to;
    std::string subject;
    std::string body; // HTML
    std::vector<std::string> extra_recipients;
    std::optional<std::string> image; // path of a picture to attach; the game sets none
};

struct init_info {
    std::string store_link;
};

// Yes/no dialog answers: 0 yes, 1 no, 2 cancel.
class ui_dialog_observer {
public:
    virtual void ui_on_yes_no_dialog(unsigned id, int answer) = 0;
    // An observer that dies with its dialog still open is never called back.
    virtual ~ui_dialog_observer();
};

// Replaces the host. A new host forgets what the old one said: the cached
// device model and a pending dialog (whose observer is then never called).
void set_host(std::unique_ptr<Host> host);

bool is_tablet(); // true only when the host answers 1
void open_url(const char* url); // null: nothing
void open_url(const std::string& url);
void on_rate_me_pressed();

// Shows a dialog with the texts; the observer hears the answer once. False,
// with nothing shown, while another dialog is pending, for an empty message,
// or when the host cannot show dialogs.
bool open_yes_no_dialog(unsigned id, ui_dialog_observer* observer, const std::string& message,
                        const std::string& title, const std::string& no, const std::string& yes,
                        const std::string& cancel);
// Called by the host with the answer of the pending dialog, handed on to the
// observer as it is (answers other than 0, 1 and 2 are logged, not changed).
void set_yes_no_dialog_result(int result);
// Forgets the observer of the pending dialog (if it is this one), so a
// destructor can leave safely; ui_dialog_observer's destructor calls it. The
// host's dialog stays open, so a new dialog is still refused until its answer
// arrives; that answer is then dropped.
void cancel_yes_no_dialog(ui_dialog_observer* observer);
bool is_yes_no_dialog_pending();

void send_email(const email_info& info);
bool can_send_email(); // always true
void show_share(const std::string& title, const std::string& text, const std::string& link); // no effect
void share_game_score_facebook(const std::string& text);
void open_google_plus_page(const std::string& link);
// True on the one device model whose sound effects misbehave ("GT-I9100").
// The host is asked while the cached model is empty.
bool is_galaxy_s2();

const char* game_title(); // "Lettrova"
const char* GetAppStoreName(); // "Google Play Store"
const char* developer_title(); // "Orlembo", what the host shows as the maker

void init(const init_info& info);
const std::string& store_link(); // the one init kept

// Background and foreground: the render loop, effects and music.
void game_do_pause();
void game_do_resume(); // music only when "play_bg_music" is on
// From the host: a changed value is stored, then pause or resume runs.
void set_paused(bool paused);
bool is_paused();
void set_app_is_goint_to_bg(bool going);
bool is_app_goint_to_bg();

// Once per frame, before the frame's update: lets the host deliver what it
// queued (the desktop host's dialog answers).
void poll_host_events();

} // namespace game_services
