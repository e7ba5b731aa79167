#pragma once
// The content language: which alphabet, catalogue keys and sound folders the
// game uses. One of the records is current once start-up has chosen it.
//
// The records are the one table of the content languages in C++: a new
// language is a row there (ZuLocale.cpp), its alphabet a row of ZuAlphabets,
// and everything else (texts, recordings, captions) comes from the pack.
#include <span>
#include <vector>

// A language number as the engine numbers the device languages
// (0 English, 2 French, 5 Spanish, 11 Portuguese, ...).
using Language = int;

struct Locale {
    Language type;
    const char* code; // two letters, put into sound file names
    const char* name; // English name: catalogue key prefix and sound folder name
    int settingsRow;  // where the parents' area lists it, from the top
};

class ZuLocale {
public:
    // The content languages by their numbers, for code that names one.
    static constexpr Language ENGLISH = 0;
    static constexpr Language FRENCH = 2;
    static constexpr Language SPANISH = 5;
    static constexpr Language PORTUGUESE = 11;

    static ZuLocale* getInst();
    static void releaseInstance();

    // Every content language's record, in the table's order (English first);
    // needs no instance.
    static std::span<const Locale> contentLanguages();
    // True for the languages that have a record.
    static bool isContentLanguage(Language lang);

    ZuLocale();
    virtual ~ZuLocale() = default;

    // Only the content languages have a record; any other number gives
    // English.
    void setCurrLocale(Language lang);
    // Asking before a locale was set is a programming error; it answers
    // English so that the caller can go on.
    const Locale& currLocale() const;

    const std::vector<Locale>& locales() const { return locales_; }

private:
    std::vector<Locale> locales_;
    const Locale* current_ = nullptr;
};
