/*
 * Turns the command line into options or one error message. The parser starts from defaults and
 * the environment, then walks the arguments once, left to right, checking values with the small
 * helpers here; the first bad argument ends the walk. Rules that tie options together wait until
 * after the loop, since options may come in any order.
 */
#include "desktop/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#ifndef LETTROVA_DEFAULT_ASSETS_DIR
#define LETTROVA_DEFAULT_ASSETS_DIR "assets"
#endif

namespace lettrova {

namespace {

// from_chars stops at the first character it can't use, so the test against end is what refuses
// "12px". By then out already holds 12, so a caller must not use it after false.
template <class T>
bool parseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

// A window's drawing surfaces cost a few bytes a point, whatever its shape.
constexpr int kMaxWindowSide = 16384;
// The limit on a side alone would let 16384x16384 through, eight times this many points;
// 16384x2048 just fits.
constexpr long long kMaxWindowPoints = 8192LL * 4096; // 32 Mi: an 8K screen fits

// Splits at the first x, so "1280x800x2" fails on its second half, "800x2". The sides are bounded
// before they are multiplied. w and h may be overwritten even when the answer is false.
bool parseWindow(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return parseWhole(text.substr(0, x), w) && parseWhole(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= kMaxWindowSide && h <= kMaxWindowSide && static_cast<long long>(w) * h <= kMaxWindowPoints;
}

// True for an empty text, so callers check the length first. The 0x80 test keeps the answer to
// ASCII whatever the locale, and the unsigned char keeps isalpha from being handed a negative
// value.
bool letters(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80 && std::isalpha(c); });
}

bool digits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80 && std::isdigit(c); });
}

// Two letters, optionally with a region of two letters or three digits
// ("pt_BR", "pt-BR", "es_419").
bool validLanguage(const std::string& code) {
    if (code.size() == 2) return letters(code);
    // Five is the shortest form with a region, and the length test also makes code[2] safe to
    // read. The case of letters is neither checked nor changed.
    if (code.size() < 5 || (code[2] != '_' && code[2] != '-')) return false;
    const std::string region = code.substr(3);
    return letters(code.substr(0, 2)) && ((region.size() == 2 && letters(region)) || (region.size() == 3 && digits(region)));
}

bool absolute(const char* path) { return path && path[0] == '/'; }

} // namespace

// An empty result means neither variable held an absolute path.
std::string defaultDataDir(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is to be ignored; without a home there is no
    // folder to guess (the one the game was started from is nobody's).
    if (absolute(xdgDataHome)) return std::string(xdgDataHome) + "/lettrova";
    if (absolute(home)) return std::string(home) + "/.local/share/lettrova";
    return {};
}

// The defaults and limits in this text are written by hand, so they must change along with the
// parser and the window constants.
std::string usage() {
    return "Usage: lettrova [options]\n"
           "Plays Lettrova in a window, or headless driven by a script.\n"
           "\n"
           "  --assets DIR           root of the content pack (default: " LETTROVA_DEFAULT_ASSETS_DIR ")\n"
           "  --data-dir DIR         where the settings live (default: $XDG_DATA_HOME/lettrova\n"
           "                         or ~/.local/share/lettrova)\n"
           "  --window WxH           window size in points (default: 1280x800; at most 16384\n"
           "                         on a side and 8192x4096 in all)\n"
           "  --device tablet|phone  the layout the game picks (default: tablet)\n"
           "  --device-language CODE two-letter device language, optionally with a region\n"
           "                         (pt_BR) (default: from the locale)\n"
           "  --device-model NAME    the device model the host reports (default: desktop)\n"
           "  --seed N               fixes the random seed, for reproducible runs\n"
           "  --headless             no window, no sound; needs --script\n"
           "  --draw every|on-demand headless: draw every frame, or only for screenshots\n"
           "                         (default: on-demand; a window draws every frame)\n"
           "  --sound on|off         play sounds through the mixer (headless: on SDL's\n"
           "                         dummy device, so they are decoded), or not at all\n"
           "                         (default: on in a window, off headless)\n"
           "  --script FILE|-        runs the commands of FILE (or standard input);\n"
           "                         see the README, section The script driver\n"
           "  --help                 shows this text\n";
}

// An option given twice keeps its last value. After an early return the options are only partly
// filled, with drawEveryFrame and sound not yet settled, so look at the error first.
OptionsResult parseOptions(const std::vector<std::string>& args) {
    OptionsResult result;
    DesktopOptions& o = result.options;
    o.assets = LETTROVA_DEFAULT_ASSETS_DIR;
    o.dataDir = defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));

    // Empty means not given, which must stay distinct from an explicit off: the default depends on
    // --headless, which may come later.
    std::optional<bool> drawEvery;
    std::optional<bool> sound;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Cuts at the first equals sign only, so "--assets=/a=b" gives the value "/a=b".
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // An inline value wins; otherwise the next argument is taken, whatever it looks like, and
        // i moves past it so the loop doesn't read it as an option. Thus "--script --headless"
        // names a script called "--headless".
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < args.size()) {
                out = args[++i];
            } else {
                result.error = name + " needs a value";
                return false;
            }
            if (out.empty()) {
                result.error = name + " needs a value";
                return false;
            }
            return true;
        };
        // Refuses "--headless=off" rather than reading it as on.
        auto flag = [&] {
            if (!inlineValue) return true;
            result.error = name + " takes no value";
            return false;
        };

        std::string v;
        if (name == "--help" || name == "-h") {
            if (!flag()) return result;
            // Parsing goes on, so a bad argument after --help is still an error.
            o.help = true;
        } else if (name == "--headless") {
            if (!flag()) return result;
            o.headless = true;
        } else if (name == "--assets") {
            if (!value(o.assets)) return result;
        } else if (name == "--data-dir") {
            if (!value(o.dataDir)) return result;
        } else if (name == "--window") {
            if (!value(v)) return result;
            if (!parseWindow(v, o.windowWidth, o.windowHeight)) {
                result.error = "--window wants WxH in points, such as 1280x800, at most " + std::to_string(kMaxWindowSide) +
                               " on a side and " + std::to_string(kMaxWindowPoints) + " points in all (8192x4096), not '" +
                               v + "'";
                return result;
            }
        } else if (name == "--device") {
            if (!value(v)) return result;
            if (v != "tablet" && v != "phone") {
                result.error = "--device is tablet or phone, not '" + v + "'";
                return result;
            }
            o.tablet = v == "tablet";
        } else if (name == "--device-language") {
            if (!value(v)) return result;
            if (!validLanguage(v)) {
                result.error = "--device-language wants a two-letter code such as de, or with a region such as pt_BR, not '" +
                               v + "'";
                return result;
            }
            o.deviceLanguage = v;
        } else if (name == "--device-model") {
            if (!value(o.deviceModel)) return result;
        } else if (name == "--seed") {
            if (!value(v)) return result;
            // Signed, so -5 is accepted, while 1.5 and +5 are refused.
            long seed = 0;
            if (!parseWhole(v, seed)) {
                result.error = "--seed wants a whole number, not '" + v + "'";
                return result;
            }
            o.seed = seed;
        } else if (name == "--draw") {
            if (!value(v)) return result;
            if (v != "every" && v != "on-demand") {
                result.error = "--draw is every or on-demand, not '" + v + "'";
                return result;
            }
            drawEvery = v == "every";
        } else if (name == "--sound") {
            if (!value(v)) return result;
            if (v != "on" && v != "off") {
                result.error = "--sound is on or off, not '" + v + "'";
                return result;
            }
            sound = v == "on";
        } else if (name == "--script") {
            if (!value(v)) return result;
            o.script = v;
        } else {
            // Quotes the argument as typed, since name has lost any "=value" part.
            result.error = "unknown option '" + args[i] + "'";
            return result;
        }
    }
    if (o.headless && !o.script && !o.help) result.error = "--headless needs --script (there is nothing to show)";
    // An empty optional doesn't equal false, so this catches only an explicit on-demand.
    if (drawEvery == false && !o.headless && result.error.empty()) {
        result.error = "--draw on-demand needs --headless (a window draws every frame)";
    }
    // Headless alone gives no steady drawing and no sound; --sound on still turns sound on there.
    o.drawEveryFrame = o.headless ? drawEvery.value_or(false) : true;
    o.sound = sound.value_or(!o.headless);
    return result;
}

} // namespace lettrova
