#include "Classes/ZuFindAlphabetPrompt.h"

#include "Classes/EMSoundManager.h"
#include "Classes/LambdaAction.h"
#include "Classes/StringHelper.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuSettingsKeys.h"
#include "Classes/ZuUserData.h"

#include <cstdlib>
#include <iterator>

namespace {

constexpr float kPromptDelaySeconds = 1.0f;    // ask waits this long before the phrase
constexpr float kUnspokenPromptSeconds = 1.0f; // the letter's delay when the prompt was not spoken
constexpr float kIdleSeconds = 8.0f;
constexpr float kUnspokenReminderSeconds = 0.0f;
constexpr float kFeedbackPhraseSeconds = 1.0f; // praise or encouragement after the letter
constexpr const char* kIdleTimerKey = "updateIdleTimer";
// Marks the timed steps that speak, so a right answer can cancel them.
constexpr int kSpokenStepTag = 6100;

constexpr const char* kPromptPattern = "sound/minigames/findAlphabet/%s-%s";
constexpr const char* kSuccessPattern = "sound/minigames/success/%s-%s";
constexpr const char* kFailurePattern = "sound/minigames/failure/%s-%s";
constexpr const char* kCompletionPattern = "sound/minigames/completion/%s-%s";
constexpr const char* kLetterPattern = "sound/%s Audio/Alphabets Pro Audio/Alphabet Audio/%s";

// In promptPhrases order; the first is also the idle reminder.
constexpr const char* kPromptPhrases[] = {"dont_forget_we_need", "find", "which_one_is_letter"};
// How long after the start of each prompt phrase, in that order, its letter
// follows: a row per content language of ZuLocale's table, by its code (a
// language without a row takes the unspoken delays). The pack fits its
// recordings of the phrases into these times (content_pack/language/texts.py
// and the checker hold the same table).
struct PhraseTimes {
    const char* code;
    float seconds[std::size(kPromptPhrases)];
};
constexpr PhraseTimes kPhraseTimes[] = {
    {"en", {2.0f, 1.0f, 2.0f}},
    {"fr", {2.0f, 1.0f, 1.0f}},
    {"es", {2.0f, 1.0f, 2.0f}},
    {"pt", {3.0f, 1.0f, 2.0f}},
};

constexpr const char* kSuccessPhrases[] = {
    "good_thinking", "good_work", "good",     "great_going",   "impressive", "nice_work",
    "oh_yeah",       "perfect",   "right_on", "superb",        "sweet",      "thats_right",
    "very_good",     "way_to_go", "well_done", "you_are_smart", "you_did_it", "youre_good",
};
constexpr const char* kFailurePhrases[] = {
    "give_it_another_try", "look_again", "no", "not_this_one", "oh_no",
    "oh_oh",               "oops",       "sorry", "think_again", "try_again",
};
constexpr const char* kCompletionPhrases[] = {
    "exceptional", "hurray", "keep_it_up", "nicely_done", "you_did_really_well",
};

// lrand48() below n.
std::size_t randomBelow(std::size_t n) { return static_cast<std::size_t>(lrand48()) % n; }

bool spokenSoundsOn() {
    return ZuUserData::getInst()->getBoolParam(ZuSettingsKeys::SETTINGS_PLAY_PRONOUNCE_SOUND, true);
}

const char* languageCode() { return ZuLocale::getInst()->currLocale().code; }

std::string phrasePath(const char* folderPattern, const std::string& phrase) {
    return StringHelper::format(folderPattern, languageCode(), phrase.c_str());
}

std::map<std::string, std::map<std::string, float>> promptPhraseTimes() {
    std::map<std::string, std::map<std::string, float>> times;
    for (const PhraseTimes& row : kPhraseTimes) {
        for (std::size_t i = 0; i < std::size(kPromptPhrases); ++i) times[kPromptPhrases[i]][row.code] = row.seconds[i];
    }
    return times;
}

} // namespace

ZuFindAlphabetPrompt::ZuFindAlphabetPrompt(engine::Node& layer, const AlphabetLetter& target)
    : promptPhrases(std::begin(kPromptPhrases), std::end(kPromptPhrases)), phraseDurations(promptPhraseTimes()), layer_(layer), target_(target) {}

std::span<const char* const> ZuFindAlphabetPrompt::successPhrases() { return kSuccessPhrases; }

// --- the prompt and the reminder

void ZuFindAlphabetPrompt::ask(std::function<void()> asked) {
    afterSpoken(kPromptDelaySeconds, [this, asked = std::move(asked)] {
        const std::string& phrase = promptPhrases[randomBelow(promptPhrases.size())];
        const bool played = playPhrase(phrasePath(kPromptPattern, phrase));
        const float delay = played ? phraseDuration(phrase, kUnspokenPromptSeconds) : kUnspokenPromptSeconds;
        afterSpoken(delay, [this, asked] {
            playLetterSound(target_.upper);
            asked();
        });
    });
}

void ZuFindAlphabetPrompt::remind() {
    const std::string& phrase = promptPhrases.front();
    const bool played = playPhrase(phrasePath(kPromptPattern, phrase));
    const float delay = played ? phraseDuration(phrase, kUnspokenReminderSeconds) : kUnspokenReminderSeconds;
    afterSpoken(delay, [this] { playLetterSound(target_.upper); });
}

void ZuFindAlphabetPrompt::enableReminder() {
    // A press during the prompt started the count, and the prompt's end must
    // not put the reminder off again.
    if (layer_.isScheduled(kIdleTimerKey)) return;
    layer_.schedule(kIdleTimerKey, [this](float) { remind(); }, kIdleSeconds);
}

void ZuFindAlphabetPrompt::disableReminder() { layer_.unschedule(kIdleTimerKey); }

float ZuFindAlphabetPrompt::phraseDuration(const std::string& phrase, float fallback) const {
    const auto byPhrase = phraseDurations.find(phrase);
    if (byPhrase == phraseDurations.end()) return fallback;
    const auto byLanguage = byPhrase->second.find(languageCode());
    return byLanguage == byPhrase->second.end() ? fallback : byLanguage->second;
}

// --- answers and the end

void ZuFindAlphabetPrompt::praise() {
    EMSoundManager::instance()->stopAllSounds();
    playLetterSound(target_.upper);
    sayLater(kSuccessPattern, kSuccessPhrases);
}

void ZuFindAlphabetPrompt::encourage(const AlphabetLetter* pressed) {
    EMSoundManager::instance()->stopAllSounds();
    if (pressed) playLetterSound(pressed->upper);
    sayLater(kFailurePattern, kFailurePhrases);
}

// The phrase is drawn now, said 1 s later.
void ZuFindAlphabetPrompt::sayLater(const char* folderPattern, std::span<const char* const> phrases) {
    const char* phrase = phrases[randomBelow(phrases.size())];
    afterSpoken(kFeedbackPhraseSeconds, [this, folderPattern, phrase] { playPhrase(phrasePath(folderPattern, phrase)); });
}

void ZuFindAlphabetPrompt::complete() {
    EMSoundManager::instance()->stopAllSounds();
    playPhrase(phrasePath(kCompletionPattern, kCompletionPhrases[randomBelow(std::size(kCompletionPhrases))]));
}

// --- speech

bool ZuFindAlphabetPrompt::playPhrase(const std::string& path) const {
    if (!spokenSoundsOn()) return false;
    EMSoundManager::instance()->playSound(path, false);
    return true;
}

void ZuFindAlphabetPrompt::playLetterSound(const std::string& letter) const {
    if (!spokenSoundsOn()) return;
    const Locale& locale = ZuLocale::getInst()->currLocale();
    const std::string file = letter + "_" + locale.code;
    EMSoundManager::instance()->playSound(StringHelper::format(kLetterPattern, locale.name, file.c_str()), false);
}

void ZuFindAlphabetPrompt::afterSpoken(float seconds, std::function<void()> step) {
    auto action = LambdaAction::create(seconds, std::move(step));
    action->setTag(kSpokenStepTag);
    layer_.runAction(action);
}

void ZuFindAlphabetPrompt::cancelSpoken() {
    while (layer_.getActionByTag(kSpokenStepTag)) layer_.stopActionByTag(kSpokenStepTag);
}
