#pragma once
// The timings the content pack fits its recordings into, in seconds: their
// one home. The game plays by them; the pack's generator reads this file
// (content_pack/sounds/timings.py parses the constants below, one to a line,
// in exactly this form) to fit each recording into the gap before the sound
// that follows it, and the pack's checker holds the pack to the same gaps.
// After a change here, rebuild: the pack is generated again.
class ZuSoundTimings {
public:
    // --- the letter page's picture sequence: the "as in" phrase at once, the
    // picture's name a name pause later, its own sound an item pause after that.

    // From the start of the "as in" (or "for") phrase to the picture's name.
    // The generator fits every phrase into it, less a margin; the checker checks it.
    static constexpr float kNamePauseSeconds = 1.5f;

    // A language whose phrases need a longer name pause: the pause, and a
    // longer one for the phrases of the letters listed (lower case, spaced).
    // A language not listed here uses kNamePauseSeconds. Read by the
    // generator and the checker as kNamePauseSeconds is.
    struct NamePause {
        const char* languageCode;
        float seconds;
        float longSeconds;
        const char* longLetters;
    };
    static constexpr NamePause kNamePauses[] = {
        {"es", 2.0f, 2.5f, "w u x y z"},
    };

    // From the name to the picture's own sound. The generator fits every
    // picture's spoken name into it, less a margin; the checker checks it.
    static constexpr float kItemSoundPauseSeconds = 1.0f;

    // How long a slideshow gives the name and the picture's own sound, after
    // the name pause and this little more. The game's alone: nothing is fitted to them.
    static constexpr float kAfterNamePauseSeconds = 0.5f;
    static constexpr float kNameSeconds = 2.5f;
    static constexpr float kItemSoundSeconds = 2.5f;
};
