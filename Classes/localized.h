#pragma once
// The table of user-interface texts, looked up by their English keys. The
// English table is loaded once; it is the whole table for English and for
// languages without a file of their own.
#include "Classes/ZuLocale.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

class localized {
public:
    using Table = std::map<std::string, std::string>;

    // The process's table; the first call creates it and runs init().
    static localized* shared();

    localized() = default;

    // Loads English and then the language in effect (the device language
    // unless one was chosen before).
    void init();
    // English replaces the whole table; another language with a file of its
    // own is laid over the texts already there.
    void setLocalization(Language lang);
    // "unknown key" when the table has no such text (logged once per key).
    std::string getLocString(const char* key) const;

    Language getCurrentLanguage() const { return currentLanguage; }

    // Adds the entries of a localized strings file (its whole bytes) to table;
    // a later entry with the same key wins.
    static void parseStrings(std::string_view bytes, Table& table);

private:
    std::map<Language, std::string> languageCodes;
    Table englishStrings;
    Table strings;
    Language currentLanguage = ZuLocale::ENGLISH;
    mutable std::set<std::string> missingLogged_; // keys asked for that no table had
};
