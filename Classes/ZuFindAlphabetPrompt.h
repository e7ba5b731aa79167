#pragma once
// Find Me's speech: the prompt that asks for the letter (a phrase, then the
// letter's own recording), the reminder that asks again every 8 s without an
// answer, and the praise, encouragement and completion phrases.
//
// It speaks for one game and runs its timed steps on that game's layer, so
// they end with the layer and with its actions; the reminder is the layer's
// schedule "updateIdleTimer". With spoken sounds off nothing is said and the
// steps keep their timing (a silent prompt waits 1 s before its letter).
#include "Classes/ZuAlphabets.h"

#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

class ZuFindAlphabetPrompt {
public:
    // layer and target belong to the game, which outlives its prompt.
    ZuFindAlphabetPrompt(engine::Node& layer, const AlphabetLetter& target);

    // The spoken praise phrases, in order (file-name words).
    static std::span<const char* const> successPhrases();

    // After 1 s a prompt phrase drawn at random, then the target letter, then asked().
    void ask(std::function<void()> asked);
    // The reminder: the first prompt phrase, then the target letter.
    void remind();
    // A count already running goes on.
    void enableReminder();
    void disableReminder();

    // Stops every sound, says the letter, and a praise phrase 1 s later.
    void praise();
    // Stops every sound, says the pressed letter (none: nothing), and an
    // encouragement 1 s later.
    void encourage(const AlphabetLetter* pressed);
    // Stops every sound and says a completion phrase.
    void complete();

    // False (and silent) when spoken sounds are off.
    bool playPhrase(const std::string& path) const;
    // letter is an upper-case form.
    void playLetterSound(const std::string& letter) const;

    // Runs step after the given seconds on the layer; a right answer cancels
    // those still pending (cancelSpoken).
    void afterSpoken(float seconds, std::function<void()> step);
    void cancelSpoken();

    // In order; the first is also the reminder.
    const std::vector<std::string> promptPhrases;
    // Seconds from the start of a prompt phrase to its letter, by phrase and language code.
    const std::map<std::string, std::map<std::string, float>> phraseDurations;

private:
    float phraseDuration(const std::string& phrase, float fallback) const;
    void sayLater(const char* folderPattern, std::span<const char* const> phrases);

    engine::Node& layer_;
    const AlphabetLetter& target_;
};
