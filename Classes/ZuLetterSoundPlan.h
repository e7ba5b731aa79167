#pragma once
// What the letter page plays and when: the paths of a letter's and a
// picture's recordings, and a picture's sequence (its "as in" phrase at once,
// its name after the name pause, its own sound after the item pause) with the
// seconds a slideshow gives it. The pauses are ZuSoundTimings', which the
// pack's recordings are fitted into. Knows no nodes: the page plays what the
// plan says. A record without the key asked for gives an empty name in the
// path, which the sound manager logs as a missing file.
#include "Classes/ZuAlphabets.h"
#include "Classes/ZuLocale.h"

#include "engine/base/Value.h"

#include <string>
#include <vector>

class ZuLetterSoundPlan {
public:
    enum class Sound { Name, ItemSound };
    struct Step {
        float pause; // seconds before the sound, after the step before
        Sound sound;
    };
    struct Plan {
        bool asInAtOnce = false; // the "as in" (or "for") phrase starts the sequence
        std::vector<Step> steps;
        float seconds = 0;       // T: how long the picture stays in a slideshow
    };

    // The sequence of a picture: with pronunciation, the phrase, then the name
    // namePause later; with the item sound, the picture's own sound.
    static Plan forPicture(bool pronounce, bool itemSound, float namePause);
    // From the start of the phrase to the name, in the language and for the letter.
    static float namePause(const Locale& locale, const AlphabetLetter& letter);

    // The seconds between two slideshow steps: the stored delay, or the
    // default for one not above 0 (a damaged store), logged once per `reported`.
    static float slideshowSeconds(float stored, bool& reported);

    // Paths without extension. `first` is the letter's first record, or null
    // for a letter without items.
    static std::string letterSound(const Locale& locale, const AlphabetLetter& letter, const engine::Dictionary* first);
    // The "as in" phrase, or in English with "audio" off the "for" phrase;
    // empty when the letter has no record to name it.
    static std::string asInSound(const Locale& locale, const AlphabetLetter& letter, const engine::Dictionary* first,
                                 bool audio);
    static std::string nameSound(const Locale& locale, const engine::Dictionary& item);
    static std::string itemSound(const engine::Dictionary& item);
};
