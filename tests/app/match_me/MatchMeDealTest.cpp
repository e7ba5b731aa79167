// What the cards show, through the headless program: the parents' four
// modes, the letters a deal may use, and tables dealt from catalogues that
// lack items for some letters or for all of them.
#include "MatchMeTable.h"
#include "tests/app/support/FixturePack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace matchme;

namespace {

// The name must be spelled as the catalogue spells it, because record keys are glued from it:
// "Spanish" gives "SpanishLetter", "SpanishPriority" and "Spanish Letter Pro", and also the sound
// folder "Spanish Audio".
struct Language {
    const char* device; // --device-language
    const char* name;   // catalogue keys and sound folders
    const char* code;
};
const Language kEnglish{"en", "English", "en"};
const Language kSpanish{"es", "Spanish", "es"};
const Language kPortuguese{"pt", "Portuguese", "pt"};

// The pack's items of a letter in a language, by priority as the catalogue sorts them.
std::vector<nlohmann::json> itemsOf(const nlohmann::json& records, const Language& language, const std::string& letter) {
    std::vector<nlohmann::json> items;
    const std::string key = std::string(language.name) + "Letter";
    // A record without the language's letter key reads as an empty string, so it matches no real
    // letter and is passed over.
    for (const auto& r : records) {
        if (r.value(key, "") == letter) items.push_back(r);
    }
    const std::string priority = std::string(language.name) + "Priority";
    // Priorities are text in the records, so they are compared as numbers: "10" comes after "9". A
    // missing or non-numeric priority counts as 0 and sorts first. The stable sort leaves equal
    // priorities in catalogue order, which keeps front() the same on each run.
    std::stable_sort(items.begin(), items.end(), [&](const nlohmann::json& a, const nlohmann::json& b) {
        return std::atoi(a.value(priority, "").c_str()) < std::atoi(b.value(priority, "").c_str());
    });
    return items;
}

// The letter whose picture a card shows, or empty.
std::string letterOfPicture(const nlohmann::json& records, const Language& language, const std::string& picture) {
    // The first record with this picture decides. An empty result can mean that no record has the
    // picture, or that its record has no letter in this language.
    for (const auto& r : records) {
        if ("textures/itemsImages/" + r.value("Object Image", "") == picture) return r.value(std::string(language.name) + "Letter", "");
    }
    return {};
}

// Works byte by byte, so in the default C locale only a to z change and a multi-byte letter such
// as ñ comes back as it was. The small letters check below compares a text with its upper form, so
// it relies on deals without ñ. The unsigned char parameter keeps negative char values away from
// toupper, where they would be undefined.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return text;
}

// Runs a whole game of its own for one deal: fresh data folder, fixed seed, level chosen, cards
// read after two frames. By then most cards have not flown to their places, so callers may rely on
// content, sound and pairing but not on positions.
std::vector<Card> dealWith(const nlohmann::json& settings, const Language& language, int level,
                           const std::vector<std::string>& extra = {}, std::string* errors = nullptr) {
    TempDir data;
    // Null settings write no file at all, which is how a mode that was never set is tested.
    if (!settings.is_null()) writeSettings(data, settings);
    std::vector<std::string> args = {"--data-dir", data.path().string(), "--device-language", language.device, "--seed", "9"};
    args.insert(args.end(), extra.begin(), extra.end());
    GameSession game(args);
    openMatchMe(game);
    chooseLevel(game, level);
    game.send("frames 2");
    // The cards are read while the program still runs; its exit code and error text come from the
    // finished run below.
    const auto cards = cardsOf(game.dump());
    const GameRun run = game.finish();
    EXPECT_EQ(run.exitCode, 0);
    if (errors) *errors = run.stderrText;
    return cards;
}

} // namespace

// Each card is checked from its own side, so each pair is looked at twice, once from either card.
// Modes 0 and 1 show the same letter on both cards, mode 2 the same picture, and mode 3 a letter
// on one and a picture of that letter on the other.
TEST(MatchMeDeal, TheParentsModeDecidesWhatAPairShowsAndHowItSounds) {
    const nlohmann::json records = FixturePack::packRecords();
    const struct {
        const char* name;
        // An unset mode and an unknown one end differently: unset acts as 3, while 7 and -1 act as
        // 0.
        nlohmann::json mode; // null: never set
        Language language;
        int expected;        // the mode it acts as
    } cases[] = {
        {"capitals", 0, kEnglish, 0},       {"small letters", 1, kSpanish, 1},
        {"pictures", 2, kEnglish, 2},       {"pictures and letters", 3, kSpanish, 3},
        {"never set: pictures and letters", nullptr, kEnglish, 3},
        {"unknown: capitals", 7, kEnglish, 0}, {"negative: capitals", -1, kPortuguese, 0},
    };
    const float H = 800;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json settings = c.mode.is_null() ? nlohmann::json() : nlohmann::json{{"match_mode", c.mode}};
        const auto cards = dealWith(settings, c.language, 2);
        ASSERT_EQ(cards.size(), 8u);
        const std::string lang = c.language.name;
        const std::string letterSounds = "sound/" + lang + " Audio/Alphabets Pro Audio/Alphabet Audio/";
        const std::string objectSounds = "sound/" + lang + " Audio/Objects Pro Audio/";
        std::set<std::string> letters;
        for (const Card& card : cards) {
            SCOPED_TRACE(card.tag);
            const Card* partner = cardByTag(cards, card.pair);
            ASSERT_NE(partner, nullptr) << "every card has a partner";
            // Together with the lookup above, this rules out a card that points at a partner
            // belonging to another pair.
            EXPECT_EQ(partner->pair, card.tag) << "linked both ways";
            const bool picture = startsWith(card.content, "textures/itemsImages/");
            if (c.expected == 0 || c.expected == 1) {
                EXPECT_FALSE(picture);
                EXPECT_EQ(partner->content, card.content);
                // The catalogue files its items under capitals, so a small letter is raised before
                // it is looked up and before it is counted.
                const std::string capital = c.expected == 1 ? upper(card.content) : card.content;
                if (c.expected == 0) EXPECT_EQ(upper(card.content), card.content) << "capitals";
                else EXPECT_NE(upper(card.content), card.content) << "small letters";
                // With H = 800 a capital is set at 800 / 4 = 200 and a small letter at 800 / 5 =
                // 160.
                EXPECT_EQ(card.fontSize, std::floor(c.expected == 1 ? H / 5 : H / 4));
                const auto items = itemsOf(records, c.language, capital);
                ASSERT_FALSE(items.empty()) << capital;
                // Several items can share a letter, each with its own recording field; the one
                // with the lowest priority number supplies the sound for the letter.
                EXPECT_EQ(card.sound, letterSounds + items.front().value(lang + " Letter Pro", "")) << "the first item's letter recording";
                letters.insert(capital);
            } else if (c.expected == 2) {
                EXPECT_TRUE(picture);
                EXPECT_EQ(partner->content, card.content) << "the same picture on both";
                EXPECT_EQ(partner->sound, card.sound);
                EXPECT_TRUE(startsWith(card.sound, objectSounds)) << card.sound;
                letters.insert(letterOfPicture(records, c.language, card.content));
            } else {
                // Either card of the pair may be the picture, so the two are sorted into text and
                // image first. The two assertions then prove that exactly one of them is a
                // picture.
                const Card& text = picture ? *partner : card;
                const Card& image = picture ? card : *partner;
                ASSERT_TRUE(startsWith(image.content, "textures/itemsImages/"));
                ASSERT_FALSE(startsWith(text.content, "textures/itemsImages/"));
                EXPECT_EQ(letterOfPicture(records, c.language, image.content), text.content) << "a picture of that letter";
                EXPECT_TRUE(startsWith(image.sound, objectSounds)) << image.sound;
                EXPECT_TRUE(startsWith(text.sound, letterSounds)) << text.sound;
                letters.insert(text.content);
            }
        }
        // Both cards of a pair add the same letter to the set, so eight cards leave four entries
        // only when no two pairs share a letter.
        EXPECT_EQ(letters.size(), 4u) << "four different letters";
    }
}

// Capitals mode is set so that a card's content is the letter itself and can be compared directly
// with the one that must not appear.
TEST(MatchMeDeal, NoLetterTwiceNeverEnyeAndNeverYInPortuguese) {
    const struct {
        Language language;
        std::string never;
    } cases[] = {{kSpanish, "Ñ"}, {kPortuguese, "Y"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language.name);
        TempDir data;
        writeSettings(data, {{"match_mode", 0}});
        GameSession game({"--data-dir", data.path().string(), "--device-language", c.language.device, "--seed", "4"});
        openMatchMe(game);
        chooseLevel(game, 2);
        std::set<std::string> seen;
        // Forty deals of four letters: a letter skipped by mistake would all but surely show.
        for (int deal = 0; deal < 40; ++deal) {
            // The wait opens each round because the tap that closes the round before it brings up
            // a new deal, and the dump must show that one.
            waitForNewScreen(game);
            const nlohmann::json dump = game.dump();
            // A multiset keeps duplicates, so a count of exactly 2 for each letter among eight
            // cards means four different pairs. A letter dealt to two pairs would count 4.
            std::multiset<std::string> letters;
            for (const Card& card : cardsOf(dump)) letters.insert(card.content);
            ASSERT_EQ(letters.size(), 8u);
            for (const std::string& letter : letters) {
                EXPECT_EQ(letters.count(letter), 2u) << letter << " in deal " << deal;
                EXPECT_NE(letter, c.never);
                seen.insert(letter);
            }
            const nlohmann::json* refresh = button(dump, kRefreshTag);
            ASSERT_NE(refresh, nullptr);
            game.send("tap " + centreOf(*refresh));
        }
        ASSERT_EQ(game.finish().exitCode, 0);
        // Forty deals show 160 letters in all, counting one per pair. The floor of 20 leaves room
        // for a few that the seeded run happens to miss.
        EXPECT_GE(seen.size(), 20u) << "the deals draw from the whole alphabet";
    }
}

TEST(MatchMeDeal, LettersWithoutCatalogueItemsAreLeftOutAndAShortCatalogueDealsWhatItCan) {
    const nlohmann::json records = FixturePack::packRecords();
    // Builds a smaller catalogue from whole records, so each kept letter still has its pictures,
    // sounds and priorities. An empty set gives an empty array, which is the catalogue without
    // items.
    auto onlyLetters = [&](const std::set<std::string>& keep) {
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& r : records) {
            if (keep.count(r.value("EnglishLetter", ""))) kept.push_back(r);
        }
        return kept;
    };
    const struct {
        const char* name;
        std::set<std::string> letters;
        int level;
        std::size_t cards;
        // Whether a warning is expected. Easy needs two pairs and three letters suffice, so it
        // stays quiet. Hard wants four pairs but two letters give only two, so four cards are
        // dealt instead of eight, with a warning.
        bool logged;
    } cases[] = {
        {"enough for Easy", {"B", "K", "Q"}, 0, 4, false},
        {"two letters for Hard's four pairs", {"B", "K"}, 2, 4, true},
        {"no items at all", {}, 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int mode : {0, 1, 2, 3}) {
            SCOPED_TRACE(mode);
            FixturePack pack(onlyLetters(c.letters));
            std::string errors;
            const auto cards = dealWith({{"match_mode", mode}}, kEnglish, c.level, pack.args(), &errors);
            EXPECT_EQ(cards.size(), c.cards);
            for (const Card& card : cards) {
                // Modes 0 to 3 show a letter as a capital, a small letter or a picture; all three
                // are brought back to the capital before the check. The full set of records is
                // searched, so a picture from a letter that was filtered out would be named and
                // caught.
                const std::string letter = startsWith(card.content, "textures/itemsImages/")
                                               ? letterOfPicture(records, kEnglish, card.content)
                                               : upper(card.content);
                EXPECT_TRUE(c.letters.count(letter)) << card.content;
                EXPECT_NE(cardByTag(cards, card.pair), nullptr);
            }
            // Compared both ways: a short deal must warn, and a full one must not.
            EXPECT_EQ(errors.find("ZuMatchMeScene: warning:") != std::string::npos, c.logged) << errors;
        }
    }
}

TEST(MatchMeDeal, AnEmptyTableStillHasWorkingButtons) {
    FixturePack pack(nlohmann::json::array());
    TempDir data;
    std::vector<std::string> args = {"--data-dir", data.path().string()};
    const std::vector<std::string> packArgs = pack.args();
    args.insert(args.end(), packArgs.begin(), packArgs.end());
    GameSession game(args);
    openMatchMe(game);
    chooseLevel(game, 2);
    game.send("frames 2");
    EXPECT_TRUE(cardsOf(game.dump()).empty());
    // Empties the trace, so that the one read after the tap holds only what the refresh caused.
    game.trace();
    const nlohmann::json table = game.dump();
    game.send("tap " + centreOf(*button(table, kRefreshTag)) + "\nframes 2");
    const nlohmann::json refreshed = game.trace();
    const nlohmann::json again = game.dump();
    waitForNewScreen(game);
    game.send("tap " + centreOf(*button(again, kHomeTag)) + "\nframes 2");
    const nlohmann::json home = game.dump();
    ASSERT_EQ(game.finish().exitCode, 0);

    ASSERT_EQ(eventsOf(refreshed, "scene").size(), 1u);
    ASSERT_NE(scene(again), nullptr);
    // The refresh makes a new scene, which has to carry the chosen level over: still Hard, not the
    // level selection.
    EXPECT_EQ(scene(again)->value("level", -1), 2);
    ASSERT_NE(scene(home), nullptr);
    EXPECT_EQ(scene(home)->value("inGame", -1), 0) << "home gives the level selection";
}

TEST(MatchMeDeal, EachDealShufflesThePlacesOfItsTable) {
    TempDir data;
    GameSession game({"--data-dir", data.path().string(), "--seed", "8"});
    openMatchMe(game);
    chooseLevel(game, 2);
    const float W = 1280, H = 800;
    // Each entry lists, card by card in dump order, the index of the place where that card landed.
    std::set<std::vector<int>> orders;
    for (int deal = 0; deal < 10; ++deal) {
        // The eighth card waits 0.15 x 7 = 1.05 s and flies for 1 s, so it lands at 2.05 s.
        game.send("wait 2.1"); // every card has landed
        const nlohmann::json dump = game.dump();
        std::vector<int> placeOfCard;
        for (const Card& card : cardsOf(dump)) {
            for (std::size_t p = 0; p < kTables[2].places.size(); ++p) {
                if (std::abs(card.x - kTables[2].places[p].first * W) < 0.01f &&
                    std::abs(card.y - kTables[2].places[p].second * H) < 0.01f)
                    placeOfCard.push_back(static_cast<int>(p));
            }
        }
        // A card still in flight or off its place matches no entry of the table and would leave
        // the list short.
        ASSERT_EQ(placeOfCard.size(), 8u);
        orders.insert(placeOfCard);
        game.send("tap " + centreOf(*button(dump, kRefreshTag)));
    }
    ASSERT_EQ(game.finish().exitCode, 0);
    // Eight cards can lie in 40320 orders, so even one repeat in ten deals is unlikely; one is
    // allowed for.
    EXPECT_GE(orders.size(), 9u) << "the cards land in a new order each time";
}
