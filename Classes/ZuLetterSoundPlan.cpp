/*
 * Turns a letter or picture record and the current language into recording paths and a timed
 * sequence. The functions keep no state and play nothing: the caller passes in the settings, plays
 * the paths and waits out the pauses. Paths are put together from patterns with the locale's name
 * and a file name, which comes from the record or, where the record has none to give, from the
 * letter itself.
 */
#include "Classes/ZuLetterSoundPlan.h"

#include "Classes/StringHelper.h"
#include "Classes/ZuSoundTimings.h"
#include "Classes/ZuUserData.h"

#include "engine/base/Log.h"

#include <cstring>

namespace {

// --- catalogue keys (%s: the content language's name)
constexpr const char* kNameSoundKey = "%s Object Pro";
constexpr const char* kLetterSoundKey = "%s Letter Pro";
constexpr const char* kAsInSoundKey = "AS %s Letter Pro";
constexpr const char* kEnglishNameKey = "Object Name";

// --- sounds
constexpr const char* kLetterSoundPattern = "sound/%s Audio/Alphabets Pro Audio/Alphabet Audio/%s";
constexpr const char* kFallbackLetterSoundPattern = "sound/%s Audio/Alphabets Pro Audio/Alphabet Audio/%s_%s";
constexpr const char* kAsInSoundPattern = "sound/%s Audio/Alphabets Pro Audio/As in Audio/%s";
constexpr const char* kForSoundPattern = "sound/English Audio/Alphabets Pro Audio/A for Audio/%s_for_en";
constexpr const char* kNameSoundPattern = "sound/%s Audio/Objects Pro Audio/%s";
constexpr const char* kItemSoundPattern = "sound/Sounds/%s";

std::string localKey(const char* pattern, const Locale& locale) { return StringHelper::format(pattern, locale.name); }

// The long letters are listed lower case, a space between two.
bool listed(const char* letters, const std::string& letter) {
    // Finds whole entries only. In "ch sh" the letter "h" turns up twice, but each time after
    // another letter, so the search goes on and fails; "sh" follows a space and ends the list, so
    // it matches.
    for (const char* at = std::strstr(letters, letter.c_str()); at; at = std::strstr(at + 1, letter.c_str())) {
        // The start of the list is tested first, so at[-1] is not read before the string begins.
        const bool starts = at == letters || at[-1] == ' ';
        const char after = at[letter.size()];
        if (starts && (after == ' ' || after == '\0')) return true;
    }
    return false;
}

} // namespace

// Steps are pushed in playing order, since a pause counts from the step before. The item sound
// adds only kItemSoundSeconds to the total, not its own pause. With both flags off, seconds stays
// 0.
ZuLetterSoundPlan::Plan ZuLetterSoundPlan::forPicture(bool pronounce, bool itemSound, float namePause) {
    Plan plan;
    if (pronounce) {
        plan.asInAtOnce = true;
        plan.steps.push_back({namePause, Sound::Name});
        plan.seconds += namePause + ZuSoundTimings::kAfterNamePauseSeconds + ZuSoundTimings::kNameSeconds;
    }
    if (itemSound) {
        plan.steps.push_back({ZuSoundTimings::kItemSoundPauseSeconds, Sound::ItemSound});
        plan.seconds += ZuSoundTimings::kItemSoundSeconds;
    }
    return plan;
}

float ZuLetterSoundPlan::namePause(const Locale& locale, const AlphabetLetter& letter) {
    for (const ZuSoundTimings::NamePause& pause : ZuSoundTimings::kNamePauses) {
        if (std::strcmp(pause.languageCode, locale.code) != 0) continue;
        // The first row for the language decides, so a second row with the same code would not be
        // reached.
        return listed(pause.longLetters, letter.lower) ? pause.longSeconds : pause.seconds;
    }
    return ZuSoundTimings::kNamePauseSeconds;
}

float ZuLetterSoundPlan::slideshowSeconds(float stored, bool& reported) {
    // Zero, negative values and NaN all fail this test and get the default.
    if (stored > 0) return stored;
    // Only a damaged store holds such a value; it would turn a page every frame.
    if (!reported) {
        engine::logWarning("ZuLetterScene", "stored SlideshowDelay %g is not above 0; using %g s",
                           static_cast<double>(stored), static_cast<double>(ZuUserData::kDefaultSlideshowDelaySeconds));
        reported = true;
    }
    return ZuUserData::kDefaultSlideshowDelaySeconds;
}

std::string ZuLetterSoundPlan::letterSound(const Locale& locale, const AlphabetLetter& letter,
                                           const engine::Dictionary* first) {
    // The letter's own recording is named in its first item's record.
    const std::string recording = first ? first->stringFor(localKey(kLetterSoundKey, locale)) : std::string();
    if (!recording.empty()) return StringHelper::format(kLetterSoundPattern, locale.name, recording.c_str());
    // No items (or no recording named): the letter's own file.
    return StringHelper::format(kFallbackLetterSoundPattern, locale.name, letter.upper.c_str(), locale.code);
}

std::string ZuLetterSoundPlan::asInSound(const Locale& locale, const AlphabetLetter& letter,
                                         const engine::Dictionary* first, bool audio) {
    // Tested before the null check, because this path needs the letter alone and so works without
    // items.
    if (locale.type == ZuLocale::ENGLISH && !audio) return StringHelper::format(kForSoundPattern, letter.upper.c_str());
    if (!first) return {};
    return StringHelper::format(kAsInSoundPattern, locale.name, first->stringFor(localKey(kAsInSoundKey, locale)).c_str());
}

std::string ZuLetterSoundPlan::nameSound(const Locale& locale, const engine::Dictionary& item) {
    return StringHelper::format(kNameSoundPattern, locale.name, item.stringFor(localKey(kNameSoundKey, locale)).c_str());
}

std::string ZuLetterSoundPlan::itemSound(const engine::Dictionary& item) {
    // The English name serves in every language, with the space taken out: "Polar Bear" gives
    // sound/Sounds/PolarBear.
    std::string name = item.stringFor(kEnglishNameKey);
    StringHelper::Replace(name, " ", "");
    return StringHelper::format(kItemSoundPattern, name.c_str());
}
