/*
 * Carries out the game's requests to the desktop: links, mail, dialogs and device facts. Links
 * from openUrl, rateMe, sendEmail and openGooglePlusPage all pass through open(), which checks the
 * scheme, starts the opener and records the attempt. Mail is first turned from HTML into plain
 * text and packed into a mailto link. pollEvents must be called regularly, since it collects
 * finished opener processes and delivers the dialog answer that showDialogYesNo has queued.
 */
#include "platform_services/DesktopHost.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "platform_services/BuildSettings.h"
#include "platform_services/game_services.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

// POSIX leaves this declaration to the program; spawnOpener passes it on so that the child gets
// the same environment.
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
    // The cast to unsigned keeps UTF-8 bytes from 0x80 up from counting as control characters
    // where char is signed.
    const bool hasControl = std::any_of(link.begin(), link.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    return knownScheme && !hasControl;
}

bool isHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Writes one code point as one to four bytes. 0xE9 takes the second branch: 0xC0 | 3 gives C3 and
// 0x80 | 0x29 gives A9. Zero, surrogates and values above 0x10FFFF cannot be passed on as text and
// become the replacement character U+FFFD.
void appendUtf8(std::string& out, unsigned long code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The entity at text[at] ('&'): appends what it stands for and returns the
// length it took, or 0 when it is none (the '&' is then plain text).
std::size_t decodeEntity(std::string_view text, std::size_t at, std::string& out) {
    // Counted from '&' to ';', so a name has at most nine characters. The limit stops a plain '&'
    // from being paired with a semicolon far along in the text.
    constexpr std::size_t kLongestEntity = 10;
    const std::size_t end = text.find(';', at);
    if (end == std::string_view::npos || end - at > kLongestEntity) return 0;
    const std::string name(text.substr(at + 1, end - at - 1));
    static const std::pair<const char*, const char*> named[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    // Names are matched with their case. nbsp becomes an ordinary space, so trimLines can later
    // drop it at the edge of a line.
    for (const auto& [entity, meaning] : named) {
        if (name == entity) {
            out += meaning;
            return end - at + 1;
        }
    }
    if (name.size() < 2 || name[0] != '#') return 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    char* stop = nullptr;
    // The whole of digits must be a number: "&#65;" gives A and returns 5, while "&#12a;" stops at
    // the a and stays plain text.
    const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
    if (*stop != '\0') return 0;
    appendUtf8(out, code);
    return end - at + 1;
}

std::string decodeEntities(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t used = text[i] == '&' ? decodeEntity(text, i, out) : 0;
        if (used == 0) {
            out += text[i];
        } else {
            // The loop adds the last one itself, so the next character read is the one after ';'.
            i += used - 1;
        }
    }
    return out;
}

// The value of an attribute in a tag's inside ("a href=\"x\""), decoded.
std::string attributeOf(std::string_view tag, std::string_view name) {
    // Names are searched in the lowered copy and values cut from the original, which keeps their
    // case. Lowering works byte by byte, so positions agree in both. The name passed in must be
    // lower case.
    const std::string lower = lowerCase(tag);
    std::size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        // White space must come before the name, so "data-href" is not taken for "href".
        const bool startsWord = at > 0 && isHtmlSpace(lower[at - 1]);
        std::size_t i = at + name.size();
        // Moves past this match before any continue, or the search would find it again forever.
        at = i;
        if (!startsWord) continue;
        while (i < tag.size() && isHtmlSpace(tag[i])) ++i;
        // Also passes over longer names: in "hreflang" the match for "href" is followed by l, not
        // '='.
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && isHtmlSpace(tag[i])) ++i;
        if (i >= tag.size()) return {};
        if (tag[i] == '"' || tag[i] == '\'') {
            // Without a closing quote the value runs to the end of the tag.
            const std::size_t close = tag.find(tag[i], i + 1);
            return decodeEntities(tag.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
        }
        std::size_t stop = i;
        while (stop < tag.size() && !isHtmlSpace(tag[stop])) ++stop;
        return decodeEntities(tag.substr(i, stop - i));
    }
    return {};
}

// Spaces are dropped at the start and end of each line.
std::string trimLines(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    // The <= lets a text that ends in a line break run once more for its empty last line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t a = start, b = end;
        while (a < b && text[a] == ' ') ++a;
        while (b > a && text[b - 1] == ' ') --b;
        out.append(text, a, b - a);
        if (end == text.size()) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

} // namespace

// Works in one pass that only appends to text, so linkTextStart stays a valid position until the
// link closes. White space is collapsed as it arrives, but a space before a line break can be
// removed only at the end, by trimLines.
std::string html_to_plain_text(std::string_view html) {
    std::string text;
    std::string link;                    // the href of the open <a>
    std::size_t linkTextStart = 0;       // where that link's text began
    bool inLink = false;
    auto addSpace = [&text] {
        if (!text.empty() && text.back() != ' ' && text.back() != '\n') text += ' ';
    };
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (isHtmlSpace(c)) {
            addSpace();
            continue;
        }
        if (c == '&') {
            // When nothing is decoded, the '&' falls through and is appended below as an ordinary
            // character.
            const std::size_t used = decodeEntity(html, i, text);
            if (used > 0) {
                i += used - 1;
                continue;
            }
        }
        // A '<' with no '>' after it is kept as text.
        const std::size_t close = c == '<' ? html.find('>', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            text += c;
            continue;
        }
        const std::string_view inside = html.substr(i + 1, close - i - 1);
        i = close;
        std::size_t nameEnd = 0;
        // A slash ends the name except in first place, so "br/" reads as "br" while "/p" keeps its
        // slash and is known as a closing tag.
        while (nameEnd < inside.size() && !isHtmlSpace(inside[nameEnd]) &&
               (nameEnd == 0 || inside[nameEnd] != '/')) {
            ++nameEnd;
        }
        const std::string name = lowerCase(inside.substr(0, nameEnd));
        if (name == "br" || name == "/p" || name == "/div") {
            text += '\n';
        } else if (name == "a") {
            link = attributeOf(inside, "href");
            linkTextStart = text.size();
            inLink = true;
        } else if (name == "/a" && inLink) {
            inLink = false;
            // The address is added only when the reader has not seen it already: text "Help" with
            // address u becomes "Help (u)", while text u stays u.
            if (!link.empty() && text.compare(linkTextStart, std::string::npos, link) != 0) {
                addSpace();
                text += "(" + link + ")";
            }
        }
    }
    return trimLines(text);
}

void install_desktop_host(const DesktopHostOptions& options) { set_host(std::make_unique<DesktopHost>(options)); }

std::string percent_encode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, because a negative char would give a negative index into hex. A space, 0x20,
        // becomes %20.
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
    // Expects a value that is already encoded. The first field is joined with '?', the later ones
    // with '&', whichever fields are present.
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
        // Each address is encoded on its own so that the commas between them stay literal
        // separators.
        recipients += percent_encode(address);
    }
    if (!recipients.empty()) field("cc", recipients);
    if (!subject.empty()) field("subject", percent_encode(subject));
    if (!body.empty()) field("body", percent_encode(body));
    return link;
}

DesktopHost::DesktopHost(DesktopHostOptions options, Opener opener, Dialog dialog)
    : options_(std::move(options)), opener_(std::move(opener)), dialog_(std::move(dialog)) {}

// Collects the children that have finished; an opener still running is not waited for.
DesktopHost::~DesktopHost() { reapChildren(); }

std::optional<int> DesktopHost::isTablet() { return options_.tablet ? 1 : 0; }

// The result is true even when open() launches nothing; the outcome is in the trace.
bool DesktopHost::openUrl(const std::string& url) {
    open(url);
    return true;
}

bool DesktopHost::logEvent(const std::string& name) {
    engine::logInfo("host", "event %s", name.c_str());
    return true;
}

bool DesktopHost::rateMe() {
    // The build's own link is used when no store link is set.
    const std::string& link = store_link();
    open(link.empty() ? std::string(build_settings::store_link) : link);
    return true;
}

bool DesktopHost::sendEmail(const std::string& to, const std::vector<std::string>& extraRecipients,
                            const std::string& subject, const std::string& body, const std::string& attachment) {
    // The mail is still opened, without the attachment.
    if (!attachment.empty()) engine::logWarning("host", "a mail link cannot carry the attachment %s", attachment.c_str());
    open(mailto_link(to, extraRecipients, subject, html_to_plain_text(body)));
    return true;
}

bool DesktopHost::openGooglePlusPage(const std::string& link) {
    open(link);
    return true;
}

bool DesktopHost::showDialogYesNo(const std::string& message, const std::string& title, const std::string& no,
                                  const std::string& yes, const std::string& cancel) {
    // No answer is queued here, so pollEvents has nothing to deliver.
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
        // Cleared before the answer is delivered: if the receiver opens another dialog at once,
        // its new answer must not be wiped.
        queuedAnswer_.reset();
        set_yes_no_dialog_result(answer);
    }
}

// Records every attempt, refused and headless ones included, with launched true only when the
// opener returned a process id. The id is kept so that reapChildren can collect the process later.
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
    // waitpid with WNOHANG returns 0 while the child runs, which keeps it in the list. Its id
    // means it has ended and is now collected; -1 means there is nothing to wait for, so it is
    // dropped too.
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::optional<pid_t> DesktopHost::spawnOpener(const std::string& link) {
    // argv needs writable characters, hence the local copies, which must live until the spawn call
    // returns.
    std::string program = "xdg-open";
    std::string argument = link;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno. The p variant looks the program up
    // in PATH.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::logWarning("host", "cannot start xdg-open: %s", std::strerror(error));
        return std::nullopt;
    }
    return pid;
}

int DesktopHost::showSdlDialog(const DialogTexts& texts) {
    // The second value is the id SDL hands back, so the ids must stay equal to the answers that
    // Dialog promises.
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
        // A dialog that cannot be shown counts as cancel, so the game still gets an answer.
        return 2;
    }
    return answer < 0 ? 2 : answer; // closed without a button
}

} // namespace game_services
