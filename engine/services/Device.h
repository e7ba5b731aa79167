#pragma once
// Facts about the device the engine reports to the game.
#include <string>
#include <string_view>

namespace engine {

class Device {
public:
    // The device language as the engine numbers it (0 en, 1 zh, 2 fr, 3 it,
    // 4 de, 5 es, 6 nl, 7 ru, 8 ko, 9 ja, 10 hu, 11 pt, 12 ar, 13 ro, 14 pl,
    // 15 tr, 16 vi, 17 hi, 18 ms, 19 jv, 20 bn, 21 th, 22 fn, 23 tl, 24 in,
    // 25 uk). Unknown codes are English.
    static int language();
    // From a two-letter code ("de", "pt_BR" and "pt-BR" read as "pt").
    static int languageFromCode(const std::string& code);
    // The two-letter code of a language number; empty for a number outside
    // the table. The table's numbers run from 0 to languageCount() - 1.
    static std::string_view languageCode(int language);
    static int languageCount();
    // Set by the runner (--device-language); empty means: from the locale
    // environment (LC_ALL, LC_MESSAGES, LANG).
    static void setLanguageCode(const std::string& code);

    static const std::string& model();
    static void setModel(const std::string& model);
};

} // namespace engine
