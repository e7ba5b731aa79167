#pragma once
// What a child has done with each letter, per content language, kept in the
// settings store as counters under "progress/<code>/<letter>/<what>" (the
// letter in its lower-case form): the letter page's visits, Find Me's asks,
// finds at the first tap and wrong taps (with the letter that was asked),
// Match Me's pairs and the traced cases. Every count is written at once and
// adds up with another copy's counting; nothing of it leaves the device.
//
// A stored value that is no count (another type, a fraction, below zero)
// reads as zero with one log line, and counting on starts it from zero.
// Plain functions over ZuUserData: nothing is cached here.
#include "Classes/ZuAlphabets.h"
#include "Classes/ZuLocale.h"

#include <cstddef>
#include <string>
#include <vector>

class ZuProgress {
public:
    // What a letter's tile shows, from the rule in stateOf.
    enum class State { New, Met, Practised, Mastered };
    // "new", "met", "practised", "mastered".
    static const char* stateName(State state);

    struct Counts {
        int visits = 0;      // the letter page opened on the letter
        int asked = 0;       // Find Me games that asked for it
        int firstTaps = 0;   // ... and found it at the first tap
        int wrongTaps = 0;   // tapped while another letter was asked
        int missed = 0;      // asked, and another letter tapped
        int pairs = 0;       // Match Me pairs found
        int tracedUpper = 0; // cases traced
        int tracedLower = 0;
    };
    // Two letters of the alphabet (by index, first < second) mixed up in Find Me.
    struct MixUp {
        std::size_t first = 0, second = 0;
        int times = 0;
    };
    struct Record {
        std::vector<Counts> letters; // in the order of the alphabet
        std::vector<MixUp> mixUps;   // most often first; the same count in alphabet order
    };

    // Mastered: found at the first tap at least three times, with at most one
    // mix-up (either way round) for every three such finds. Practised: found
    // at the first tap, matched or traced at least once. Met: anything else
    // counted. New: nothing yet.
    static State stateOf(const Counts& counts);

    // Counting, in the current content language.
    static void countVisit(const AlphabetLetter& letter);
    static void countAsked(const AlphabetLetter& letter);
    static void countFoundAtFirstTap(const AlphabetLetter& letter);
    static void countWrongTap(const AlphabetLetter& tapped, const AlphabetLetter& asked);
    static void countPair(const AlphabetLetter& letter);
    static void countTraced(const AlphabetLetter& letter, bool upperCase);

    // The record of a language for its alphabet; a damaged value reads as
    // zero, the damaged ones counted (the first few named) in one log line.
    static Record read(const Locale& locale, const std::vector<AlphabetLetter>& alphabet);
    // Every count of the language back to zero, written at once; other
    // languages and settings keep theirs.
    static void clear(const Locale& locale);
};
