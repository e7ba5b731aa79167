#include "platform_services/DesktopHost.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "platform_services/BuildSettings.h"
#include "platform_services/game_services.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace game_services {
namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char c) {
               return wanted == static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
           });
}

bool isOpenableLink(const std::string& link) {
    const bool knownScheme = startsWithNoCase(link, "https://") || startsWithNoCase(link, "http://") || startsWithNoCase(link, "mailto:");
    const bool hasControl = std::any_of(link.begin(), link.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    return knownScheme && !hasControl;
}

} // namespace

void install_desktop_host(const DesktopHostOptions& options) { set_host(std::make_unique<DesktopHost>(options)); }

std::string percent_encode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0f];
        }
    }
    return out;
}

std::string mailto_link(const std::string& to, const std::vector<std::string>& cc, const std::string& subject,
                        const std::string& body) {
    std::string link = "mailto:" + percent_encode(to);
    char separator = '?';
    auto field = [&](const char* name, const std::string& value) {
        link += separator;
        link += name;
        link += '=';
        link += value;
        separator = '&';
    };
    std::string recipients;
    for (const auto& address : cc) {
        if (address.empty()) continue;
        if (!recipients.empty()) recipients += ',';
        recipients += percent_encode(address);
    }
    if (!recipients.empty()) field("cc", recipients);
    if (!subject.empty()) field("subject", percent_encode(subject));
    if (!body.empty()) field("body", percent_encode(body));
    return link;
}

DesktopHost::DesktopHost(DesktopHostOptions options, Opener opener, Dialog dialog)
    : options_(std::move(options)), opener_(std::move(opener)), dialog_(std::move(dialog)) {}

DesktopHost::~DesktopHost() { reapChildren(); }

std::optional<int> DesktopHost::isTablet() { return options_.tablet ? 1 : 0; }

bool DesktopHost::openUrl(const std::string& url) {
    open(url);
    return true;
}

bool DesktopHost::logEvent(const std::string& name) {
    engine::logInfo("host", "event %s", name.c_str());
    return true;
}

bool DesktopHost::rateMe() {
    const std::string& link = store_link();
    open(link.empty() ? std::string(build_settings::store_link) : link);
    return true;
}

bool DesktopHost::sendEmail(const std::string& to, const std::vector<std::string>& extraRecipients,
                            const std::string& subject, const std::string& body, const std::string& attachment) {
    if (!attachment.empty()) engine::logWarning("host", "a mail link cannot carry the attachment %s", attachment.c_str());
    open(mailto_link(to, extraRecipients, subject, body));
    return true;
}

bool DesktopHost::openGooglePlusPage(const std::string& link) {
    open(link);
    return true;
}

bool DesktopHost::showDialogYesNo(const std::string& message, const std::string& title, const std::string& no,
                                  const std::string& yes, const std::string& cancel) {
    if (options_.headless) return true; // the script answers
    // The caller sets its state after opening, so the answer waits for the next poll.
    queuedAnswer_ = dialog_(DialogTexts{message, title, no, yes, cancel});
    return true;
}

bool DesktopHost::facebookPostWall(const std::string& text, const std::string&, const std::string&,
                                   const std::string&, const std::string&, const std::string&) {
    engine::logWarning("host", "no wall to post on; text was: %s", text.c_str());
    return true;
}

std::optional<std::string> DesktopHost::getDeviceModel() { return options_.deviceModel; }

void DesktopHost::pollEvents() {
    reapChildren();
    if (queuedAnswer_) {
        const int answer = *queuedAnswer_;
        queuedAnswer_.reset();
        set_yes_no_dialog_result(answer);
    }
}

void DesktopHost::open(const std::string& link) {
    const bool allowed = isOpenableLink(link);
    bool launched = false;
    if (!allowed) {
        engine::logWarning("host", "not opening \"%s\": only http, https and mailto links are opened", link.c_str());
    } else if (!options_.headless) {
        if (auto pid = opener_(link)) {
            children_.push_back(*pid);
            launched = true;
        }
    }
    engine::Trace::get().record("open", {{"link", link}, {"launched", launched}});
}

void DesktopHost::reapChildren() {
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::optional<pid_t> DesktopHost::spawnOpener(const std::string& link) {
    std::string program = "xdg-open";
    std::string argument = link;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::logWarning("host", "cannot start xdg-open: %s", std::strerror(error));
        return std::nullopt;
    }
    return pid;
}

int DesktopHost::showSdlDialog(const DialogTexts& texts) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, texts.yes.c_str()},
        {0, 1, texts.no.c_str()},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, texts.cancel.c_str()},
    };
    const SDL_MessageBoxData data = {
        SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
        SDL_GetKeyboardFocus(),
        texts.title.c_str(),
        texts.message.c_str(),
        SDL_arraysize(buttons),
        buttons,
        nullptr,
    };
    int answer = -1;
    if (SDL_ShowMessageBox(&data, &answer) != 0) {
        engine::logWarning("host", "cannot show the dialog: %s", SDL_GetError());
        return 2;
    }
    return answer < 0 ? 2 : answer; // closed without a button
}

} // namespace game_services
