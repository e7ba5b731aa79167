#pragma once
// What the cards of one Match Me table show: letters of the current alphabet
// chosen at random, and for each letter its pair of cards by the parents'
// "match_mode" (two capitals, two small letters, two equal pictures, or a
// capital and a picture of a thing that begins with it), with their sounds.
//
// Every random draw is lrand48() modulo the number of choices, in a fixed
// order, so a seeded run deals the same table. A letter without catalogue
// items cannot give its sound or picture: it is never chosen. When fewer
// usable letters remain than pairs are asked for, the pairs that can be made
// are dealt (logged); with none, no card at all.
#include "Classes/ZuCard.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

#include <vector>

struct AlphabetLetter;

class ZuMatchMeDeal {
public:
    enum Mode : int { CapitalLetters = 0, SmallLetters = 1, Pictures = 2, PicturesWithLetters = 3 };

    // The stored mode; values other than the four act as CapitalLetters.
    static Mode storedMode();

    ZuMatchMeDeal(Mode mode, engine::Size cardSize);

    // The cards in the order they were made, partners linked both ways.
    std::vector<engine::Ref<ZuCard>> deal(int pairs);

private:
    struct Chosen {
        const AlphabetLetter* letter;
        engine::Ref<engine::Array> items; // the letter's catalogue items, never empty
    };

    bool isUsable(const AlphabetLetter& letter, const engine::Array& items) const;
    void chooseLetters(int pairs);
    void addLetterCards(std::vector<engine::Ref<ZuCard>>& cards) const;
    void addPictureCards(std::vector<engine::Ref<ZuCard>>& cards) const;

    Mode mode;
    engine::Size cardSize;
    std::vector<Chosen> chosen;
};
