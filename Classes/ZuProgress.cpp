/*
 * Counts a child's work with each letter as separate stored numbers, and turns those numbers back
 * into figures, states and mixed-up pairs. The counting calls go through countFor, which builds
 * the key for the current language, and count, which clears a damaged value before adding one.
 * Reading goes the other way: read takes all keys under a language's prefix, splits each into
 * letter and action, and fills one Counts per letter, which stateOf can then judge. Writing and
 * reading share the key words below, so changing one would cut off the counts already stored.
 */
#include "Classes/ZuProgress.h"

#include "Classes/ZuUserData.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <utility>

namespace {

using nlohmann::json;

const char* const kModule = "progress";
// progress/<code>/<letter>/<what>; these names are in every installation's settings file.
const char* const kPrefix = "progress/";
const char* const kVisits = "visits";
const char* const kAsked = "asked";
const char* const kFirstTaps = "firstTaps";
const char* const kPairs = "pairs";
const char* const kTracedUpper = "tracedUpper";
const char* const kTracedLower = "tracedLower";
// progress/<code>/<tapped>/tappedFor/<asked>
const char* const kTappedFor = "tappedFor/";

// The tile rule's figures.
constexpr int kMasteredFirstTaps = 3;
constexpr int kFirstTapsPerMixUp = 3;
// A log line names this many of the damaged keys.
constexpr std::size_t kNamedDamage = 3;

// The closing slash keeps one language's code from also matching a longer code that begins the
// same way.
std::string languagePrefix(const Locale& locale) { return std::string(kPrefix) + locale.code + "/"; }


// A count as stored: a whole number from 0 up (5.0 as another writer spelled it).
std::optional<int> countOf(const json& value) {
    // Comes before the integer test because the JSON library answers yes to is_number_integer for
    // unsigned numbers too.
    if (value.is_number_unsigned()) {
        const auto n = value.get<json::number_unsigned_t>();
        if (n <= static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<json::number_integer_t>();
        if (n >= 0 && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
        return std::nullopt;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The range is tested before the cast, since casting a double that does not fit an int is
        // undefined. 5.0 gives 5, while 2.5 fails the trunc test.
        if (d >= 0 && d <= std::numeric_limits<int>::max() && std::trunc(d) == d) return static_cast<int>(d);
    }
    return std::nullopt;
}

// Adds one; a value that is no count is logged and counted from zero.
void count(const std::string& key) {
    ZuUserData* data = ZuUserData::getInst();
    // Any count reads as itself; only a missing key or damage reads below zero.
    if (data->getIntParam(key.c_str(), -1) < 0) {
        const json stored = data->getParamsStartingWith(key);
        // A search by prefix may also bring longer keys, so the exact one is picked out. A key
        // that is simply missing is no damage and goes straight on to increaseCount.
        const auto it = stored.find(key);
        if (it != stored.end() && !countOf(*it)) {
            engine::logWarning(kModule, "%s holds %s, which is no count; counting it from zero", key.c_str(),
                               it->dump().c_str());
            data->resetCounts({key});
        }
    }
    data->increaseCount(key);
}

// Counts what was done with the letter, in the current content language.
void countFor(const AlphabetLetter& letter, const std::string& what) {
    // A letter of no alphabet (a card made without one) has no record.
    if (letter.lower.empty()) return;
    // The language is the one current at the moment of the call, so a count must be made before
    // the language is switched.
    count(languagePrefix(ZuLocale::getInst()->currLocale()) + letter.lower + "/" + what);
}

// Held at the top of the range: counts from many keys add up.
void addHeld(int& to, long long n) {
    // The sum is made in long long, because n is one, and cannot overflow before it is cut to the
    // int range.
    to = static_cast<int>(std::min<long long>(to + n, std::numeric_limits<int>::max()));
}

// Points into the given Counts, so it is good only as long as they are. Null for a word that is no
// plain counter, which lets read pass over unknown keys.
int* counterOf(ZuProgress::Counts& counts, const std::string& what) {
    const std::pair<const char*, int ZuProgress::Counts::*> counters[] = {
        {kVisits, &ZuProgress::Counts::visits},          {kAsked, &ZuProgress::Counts::asked},
        {kFirstTaps, &ZuProgress::Counts::firstTaps},    {kPairs, &ZuProgress::Counts::pairs},
        {kTracedUpper, &ZuProgress::Counts::tracedUpper}, {kTracedLower, &ZuProgress::Counts::tracedLower},
    };
    for (const auto& [name, member] : counters) {
        if (what == name) return &(counts.*member);
    }
    return nullptr;
}

} // namespace

const char* ZuProgress::stateName(State state) {
    switch (state) {
    case State::Met: return "met";
    case State::Practised: return "practised";
    case State::Mastered: return "mastered";
    case State::New: break;
    }
    return "new";
}

ZuProgress::State ZuProgress::stateOf(const Counts& c) {
    // Widened first, as both the sum and its product with kFirstTapsPerMixUp could pass the int
    // range.
    const long long mixUps = static_cast<long long>(c.wrongTaps) + c.missed;
    // With 6 first taps, 2 mix-ups still pass (2 * 3 <= 6), but 3 do not (9 > 6) and the letter
    // falls back to Practised. The tests run from the highest state down, so the first that holds
    // decides.
    if (c.firstTaps >= kMasteredFirstTaps && mixUps * kFirstTapsPerMixUp <= c.firstTaps) return State::Mastered;
    if (c.firstTaps > 0 || c.pairs > 0 || c.tracedUpper > 0 || c.tracedLower > 0) return State::Practised;
    if (c.visits > 0 || c.asked > 0 || mixUps > 0) return State::Met;
    return State::New;
}

void ZuProgress::countVisit(const AlphabetLetter& letter) { countFor(letter, kVisits); }

void ZuProgress::countAsked(const AlphabetLetter& letter) { countFor(letter, kAsked); }

void ZuProgress::countFoundAtFirstTap(const AlphabetLetter& letter) { countFor(letter, kFirstTaps); }

void ZuProgress::countWrongTap(const AlphabetLetter& tapped, const AlphabetLetter& asked) {
    // Stored under the tapped letter: b tapped while d was asked ends in b/tappedFor/d. countFor
    // checks only the tapped letter, so the asked one is checked here, or the key would end
    // without a letter.
    if (!asked.lower.empty()) countFor(tapped, kTappedFor + asked.lower);
}

void ZuProgress::countPair(const AlphabetLetter& letter) { countFor(letter, kPairs); }

void ZuProgress::countTraced(const AlphabetLetter& letter, bool upperCase) {
    countFor(letter, upperCase ? kTracedUpper : kTracedLower);
}

ZuProgress::Record ZuProgress::read(const Locale& locale, const std::vector<AlphabetLetter>& alphabet) {
    Record record;
    // Sized up front so that letters[i] belongs to alphabet[i] even when nothing is stored for it.
    record.letters.resize(alphabet.size());
    std::map<std::string, std::size_t> indexOf;
    // emplace keeps the first of two equal lower-case forms, so the counts go to the earlier
    // letter.
    for (std::size_t i = 0; i < alphabet.size(); ++i) indexOf.emplace(alphabet[i].lower, i);
    auto letterAt = [&indexOf](const std::string& lower) -> std::optional<std::size_t> {
        const auto it = indexOf.find(lower);
        return it == indexOf.end() ? std::nullopt : std::optional<std::size_t>(it->second);
    };

    const std::string prefix = languagePrefix(locale);
    // Keyed by the smaller index first, and summed in long long so that the cut to int comes only
    // at the end.
    std::map<std::pair<std::size_t, std::size_t>, long long> mixedUp;
    std::vector<std::string> damaged;
    const json stored = ZuUserData::getInst()->getParamsStartingWith(prefix);
    for (const auto& [key, value] : stored.items()) {
        const std::string rest = key.substr(prefix.size());
        // Only the first slash parts the letter from the rest: b/tappedFor/d gives b and
        // tappedFor/d.
        const std::size_t slash = rest.find('/');
        if (slash == std::string::npos) continue; // no key of ours
        const auto letter = letterAt(rest.substr(0, slash));
        if (!letter) continue; // a letter of no alphabet: kept, never shown
        const std::optional<int> n = countOf(value);
        // Noted before the action is looked at, so a damaged value under an unknown word is
        // reported too.
        if (!n) damaged.push_back(key);
        const int times = n.value_or(0);
        const std::string what = rest.substr(slash + 1);
        if (what.starts_with(kTappedFor)) {
            const auto asked = letterAt(what.substr(std::string(kTappedFor).size()));
            // A tap is dropped for both letters when the asked one is not in this alphabet or is
            // the tapped one itself.
            if (!asked || *asked == *letter) continue;
            addHeld(record.letters[*letter].wrongTaps, times);
            addHeld(record.letters[*asked].missed, times);
            // minmax brings both directions to one entry: b for d twice and d for b three times
            // make one pair with 5.
            mixedUp[std::minmax(*letter, *asked)] += times;
        } else if (int* counter = counterOf(record.letters[*letter], what)) {
            *counter = times;
        }
    }
    for (const auto& [pair, times] : mixedUp) {
        // Stored zeros and damaged values still leave an entry in the map, but are no mix-up to
        // show.
        if (times <= 0) continue;
        MixUp mixUp{pair.first, pair.second, 0};
        addHeld(mixUp.times, times);
        record.mixUps.push_back(mixUp);
    }
    // Most first; the map gave the alphabet's order, which stable_sort keeps among equals.
    std::stable_sort(record.mixUps.begin(), record.mixUps.end(),
                     [](const MixUp& a, const MixUp& b) { return a.times > b.times; });

    if (!damaged.empty()) {
        std::string named;
        // Five damaged keys give the first three, parted by commas, and then the dots.
        for (std::size_t i = 0; i < std::min(damaged.size(), kNamedDamage); ++i) named += (i ? ", " : "") + damaged[i];
        if (damaged.size() > kNamedDamage) named += ", ...";
        engine::logWarning(kModule, "%zu stored values under %s are no counts (%s); they read as zero", damaged.size(),
                           prefix.c_str(), named.c_str());
    }
    return record;
}

void ZuProgress::clear(const Locale& locale) {
    // Goes by the stored keys, not by an alphabet, so counts of letters the alphabet no longer has
    // are reset as well.
    const json stored = ZuUserData::getInst()->getParamsStartingWith(languagePrefix(locale));
    std::vector<std::string> keys;
    for (const auto& [key, value] : stored.items()) keys.push_back(key);
    ZuUserData::getInst()->resetCounts(keys);
}
