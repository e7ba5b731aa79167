#pragma once
// The content language: which alphabet, catalogue keys and sound folders the
// game uses. One of four records is current once start-up has chosen it.
#include <vector>

// A language number as the engine numbers the device languages
// (0 English, 2 French, 5 Spanish, 11 Portuguese, ...).
using Language = int;

struct Locale {
    Language type;
    const char* code; // two letters, put into sound file names
    const char* name; // English name: catalogue key prefix and sound folder name
};

class ZuLocale {
public:
    // The content languages by their numbers; every other file asks these.
    static constexpr Language ENGLISH = 0;
    static constexpr Language FRENCH = 2;
    static constexpr Language SPANISH = 5;
    static constexpr Language PORTUGUESE = 11;

    static ZuLocale* getInst();
    static void releaseInstance();

    // True for the four languages that have a record.
    static bool isContentLanguage(Language lang);

    ZuLocale();
    virtual ~ZuLocale() = default;

    // Only the four content languages have a record; any other number gives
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
