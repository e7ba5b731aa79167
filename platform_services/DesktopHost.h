#pragma once
// The host of the desktop program: tablet or phone and the device model from
// the command line, links and mail through the desktop's opener (xdg-open),
// yes/no dialogs as SDL message boxes. Headless it opens and shows nothing:
// opener calls are only recorded (trace kind "open") and dialogs wait for the
// script's answer (game_services::set_yes_no_dialog_result).
#include "platform_services/Host.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace game_services {

struct DesktopHostOptions {
    bool tablet = true;
    std::string deviceModel;
    bool headless = false;
};

void install_desktop_host(const DesktopHostOptions& options);

// Percent-encodes every byte outside RFC 3986's unreserved set (A-Z a-z 0-9 - . _ ~).
std::string percent_encode(std::string_view text);
// "mailto:" + to, then cc (the extra recipients, comma-separated), subject and
// body as query fields; empty fields are left out. Every field is encoded.
std::string mailto_link(const std::string& to, const std::vector<std::string>& cc, const std::string& subject,
                        const std::string& body);

// A mail body is plain text in a mailto link, so the HTML the game writes is
// made readable first: a line break for each <br/> (and the end of a
// paragraph), other tags dropped, entities decoded, runs of white space one
// space as in HTML, and a link's address kept after its text, in brackets.
std::string html_to_plain_text(std::string_view html);

struct DialogTexts {
    std::string message, title, no, yes, cancel;
};

class DesktopHost : public Host {
public:
    // Starts the opener with the link; returns the child's id, or nothing.
    using Opener = std::function<std::optional<pid_t>(const std::string& link)>;
    // Shows a modal dialog; returns the answer (0 yes, 1 no, 2 cancel).
    using Dialog = std::function<int(const DialogTexts& texts)>;

    explicit DesktopHost(DesktopHostOptions options, Opener opener = spawnOpener, Dialog dialog = showSdlDialog);
    ~DesktopHost() override;

    std::optional<int> isTablet() override;
    bool openUrl(const std::string& url) override;
    bool logEvent(const std::string& name) override;
    bool rateMe() override;
    bool sendEmail(const std::string& to, const std::vector<std::string>& extraRecipients, const std::string& subject,
                   const std::string& body, const std::string& attachment) override;
    bool openGooglePlusPage(const std::string& link) override;
    bool showDialogYesNo(const std::string& message, const std::string& title, const std::string& no,
                         const std::string& yes, const std::string& cancel) override;
    bool facebookPostWall(const std::string& text, const std::string& link, const std::string& title,
                          const std::string& caption, const std::string& description,
                          const std::string& picture) override;
    std::optional<std::string> getDeviceModel() override;
    void pollEvents() override;

    // xdg-open with the link as its only argument, no shell in between.
    static std::optional<pid_t> spawnOpener(const std::string& link);
    // A three-button SDL message box: yes, no, cancel from left to right;
    // Return picks yes, Escape and closing the box cancel.
    static int showSdlDialog(const DialogTexts& texts);

private:
    // Only http, https and mailto links reach the opener: anything else
    // (a file, a .desktop launcher) could run a program.
    void open(const std::string& link);
    void reapChildren();

    DesktopHostOptions options_;
    Opener opener_;
    Dialog dialog_;
    std::optional<int> queuedAnswer_; // delivered by pollEvents, never inside showDialogYesNo
    std::vector<pid_t> children_;
};

} // namespace game_services
