/*
 * Turns the current alphabet and its catalogue items into linked cards for one table. deal first
 * draws distinct usable letters into chosen, then makes letter cards, picture cards or both from
 * that list, as the mode says. The language name from ZuLocale goes into the sound folders and the
 * item keys, so a locale must be current before deal is called. Each deal rebuilds chosen, and the
 * two card makers only read it.
 */
#include "Classes/ZuMatchMeDeal.h"

#include "Classes/StringHelper.h"
#include "Classes/ZuAlphabetItems.h"
#include "Classes/ZuAlphabets.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuSettingsKeys.h"
#include "Classes/ZuUserData.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Passed as the fallback for a missing setting; a stored number outside the four, such as 7, ends
// in the default branch of storedMode as CapitalLetters instead.
constexpr int kDefaultMode = ZuMatchMeDeal::PicturesWithLetters;

const char* const kNeverChosen = "Ñ";
const char* const kNotInPortuguese = "Y";
const char* const kPortuguese = "Portuguese"; // the locale's name

const char* const kLetterSoundPattern = "sound/%s Audio/Alphabets Pro Audio/Alphabet Audio/%s";
const char* const kLetterSoundKey = "%s Letter Pro";
const char* const kObjectSoundPattern = "sound/%s Audio/Objects Pro Audio/%s";
const char* const kObjectSoundKey = "%s Object Pro";
const char* const kPicturePattern = "textures/itemsImages/%s";
const char* const kPictureKey = "Object Image";

// The empty text is static because a reference is returned; an entry that is not a dictionary
// gives it. The index must lie inside the array.
const std::string& itemString(const engine::Array& items, std::size_t index, const std::string& key) {
    static const std::string none;
    const engine::Ref<engine::Dictionary> item = items.at(index).asDictionary();
    return item ? item->stringFor(key) : none;
}

const char* languageName() { return ZuLocale::getInst()->currLocale().name; }

void linkPair(ZuCard& a, ZuCard& b) {
    a.setPair(&b);
    b.setPair(&a);
}

} // namespace

ZuMatchMeDeal::Mode ZuMatchMeDeal::storedMode() {
    const int stored = ZuUserData::getInst()->getIntParam(ZuSettingsKeys::SETTINGS_MATCH_ME_MODE, kDefaultMode);
    switch (stored) {
    case SmallLetters: return SmallLetters;
    case Pictures: return Pictures;
    case PicturesWithLetters: return PicturesWithLetters;
    default: return CapitalLetters;
    }
}

ZuMatchMeDeal::ZuMatchMeDeal(Mode dealMode, engine::Size size) : mode(dealMode), cardSize(size) {}

std::vector<engine::Ref<ZuCard>> ZuMatchMeDeal::deal(int pairs) {
    chooseLetters(pairs);
    std::vector<engine::Ref<ZuCard>> cards;
    // Letter cards must come first, because the mixed mode finds them by index: with 3 pairs,
    // cards 0 to 2 are letters and 3 to 5 their pictures. In the other modes partners are
    // neighbours, 0 with 1 and 2 with 3.
    if (mode != Pictures) addLetterCards(cards);
    if (mode == Pictures || mode == PicturesWithLetters) addPictureCards(cards);
    return cards;
}

bool ZuMatchMeDeal::isUsable(const AlphabetLetter& letter, const engine::Array& items) const {
    if (letter.upper == kNeverChosen) return false;
    if (letter.upper == kNotInPortuguese && std::strcmp(languageName(), kPortuguese) == 0) return false;
    return !items.empty();
}

void ZuMatchMeDeal::chooseLetters(int pairs) {
    chosen.clear();
    const std::vector<AlphabetLetter>& alphabet = ZuAlphabets::getInst()->currAlphabet();
    std::vector<engine::Ref<engine::Array>> itemsOf;
    int usable = 0;
    for (const AlphabetLetter& letter : alphabet) {
        itemsOf.push_back(ZuAlphabetItems::getInst()->getItemsByLetter(letter.upper.c_str()));
        if (isUsable(letter, *itemsOf.back())) ++usable;
    }
    const int wanted = std::max(pairs, 0);
    if (usable < wanted) {
        engine::logWarning("ZuMatchMeScene", "only %d of the %d letters needed have catalogue items; dealing %d pairs",
                           usable, wanted, usable);
    }
    // Every usable letter can be drawn, so the loop ends once enough are found.
    const int count = std::min(wanted, usable);
    const auto length = static_cast<long>(alphabet.size());
    // Unusable and repeated letters are drawn again, so the number of draws varies with the seed.
    // An empty alphabet gives count 0, so the remainder by a zero length is never taken.
    while (static_cast<int>(chosen.size()) < count) {
        const auto index = static_cast<std::size_t>(lrand48() % length);
        const AlphabetLetter& letter = alphabet[index];
        if (!isUsable(letter, *itemsOf[index])) continue;
        // Letters are compared by address, and chosen keeps these addresses, so the alphabet must
        // stay in place until the cards are made.
        const bool already = std::any_of(chosen.begin(), chosen.end(), [&](const Chosen& c) { return c.letter == &letter; });
        if (already) continue;
        chosen.push_back({&letter, itemsOf[index]});
    }
}

void ZuMatchMeDeal::addLetterCards(std::vector<engine::Ref<ZuCard>>& cards) const {
    const bool small = mode == SmallLetters;
    const int perLetter = mode == PicturesWithLetters ? 1 : 2;
    const std::string soundKey = StringHelper::format(kLetterSoundKey, languageName());
    for (const Chosen& c : chosen) {
        const std::string& text = small ? c.letter->lower : c.letter->upper;
        // The letter's sound is taken from its first item, without a draw; in English the key is
        // "English Letter Pro".
        const std::string sound =
            StringHelper::format(kLetterSoundPattern, languageName(), itemString(*c.items, 0, soundKey).c_str());
        engine::Ref<ZuCard> first;
        for (int k = 0; k < perLetter; ++k) {
            engine::Ref<ZuCard> card = ZuCard::create(ZuCard::Text, cardSize, text, sound, small);
            card->setLetter(*c.letter);
            // A second card is linked to the first; in the mixed mode there is only one, and it
            // stays without a partner until addPictureCards.
            if (first) linkPair(*first, *card);
            else first = card;
            cards.push_back(card);
        }
    }
}

void ZuMatchMeDeal::addPictureCards(std::vector<engine::Ref<ZuCard>>& cards) const {
    const int perLetter = mode == Pictures ? 2 : 1;
    // In the mixed mode the i-th picture pairs with the i-th letter card.
    const std::vector<engine::Ref<ZuCard>> letterCards = cards;
    const std::string soundKey = StringHelper::format(kObjectSoundKey, languageName());
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const engine::Array& items = *chosen[i].items;
        // One draw for the letter, so two equal cards share picture and sound. The list is never
        // empty because isUsable refused such letters; with 7 items a draw of 23 gives index 2.
        const auto index = static_cast<std::size_t>(lrand48() % static_cast<long>(items.size()));
        const std::string sound =
            StringHelper::format(kObjectSoundPattern, languageName(), itemString(items, index, soundKey).c_str());
        const std::string picture = StringHelper::format(kPicturePattern, itemString(items, index, kPictureKey).c_str());
        engine::Ref<ZuCard> first;
        for (int k = 0; k < perLetter; ++k) {
            engine::Ref<ZuCard> card = ZuCard::create(ZuCard::Image, cardSize, picture, sound, false);
            card->setLetter(*chosen[i].letter);
            if (first) linkPair(*first, *card);
            else first = card;
            cards.push_back(card);
        }
        if (mode == PicturesWithLetters && i < letterCards.size()) linkPair(*letterCards[i], *first);
    }
}
