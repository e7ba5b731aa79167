// What the child has done, as a parent meets it: letter pages, Find Me
// answers, Match Me pairs and traced cases counted in the store's
// "progress/" keys, shown as tiles in the parents' area's last section by the
// mastered/practised/met rule, with the pairs most often mixed up; two copies
// counting at once; start again for one language; damaged values.
#include "ProgressSection.h"
#include "tests/app/find_me/FindMe.h"
#include "tests/app/letter_page/LetterPage.h"
#include "tests/app/match_me/MatchMeTable.h"
#include "tests/app/support/AppTestSupport.h"
#include "tests/app/support/GameRun.h"
#include "tests/app/support/GameSession.h"
#include "tests/app/trace/TraceScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace {

using nlohmann::json;

constexpr const char* kPrefix = "progress/";
constexpr int kLetterHomeTag = 0, kLetterPreviousTag = 2;
// Tags are told apart by screen, not by number: 1000 is the home item of both the letter grid and
// Find Me. A tap by tag therefore needs the intended screen to be running already.
constexpr int kGridHomeTag = 1000, kMenuFindMeTag = 5;
constexpr int kFindMeHomeTag = 1000;
// Serves twice: as the stored "language" setting for French, and as the tag of the French button
// in the parents' area.
constexpr int kFrench = 2;
// Tolerance for comparing positions and sizes, in the unit of the dumped boxes.
constexpr double kEps = 0.01;

// Sessions given the same data directory share one store, which is how a test starts a second copy
// or comes back later. The seed is fixed, and the extra arguments go last.
std::vector<std::string> argsFor(const TempDir& data, const std::string& code = "en", const PageGeometry& d = kTablet,
                                 const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = d.args();
    args.insert(args.end(), {"--data-dir", data.path().string(), "--device-language", code, "--seed", "7"});
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Every "progress/" key of a store with its value.
std::map<std::string, json> progressOf(const json& store) {
    std::map<std::string, json> found;
    for (const auto& [key, value] : store.items()) {
        // rfind with position 0 can match only at the start, so this is a prefix test. Tests
        // compare the whole map, so an unexpected extra key fails them as surely as a wrong count.
        if (key.rfind(kPrefix, 0) == 0) found[key] = value;
    }
    return found;
}

std::string lower(std::string s) {
    // Without the cast to unsigned char, a byte that is negative as a char would be undefined
    // behaviour in tolower. The change goes byte by byte, which is enough for the plain letters
    // passed in here.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Taps an enabled menu item of the running screen by its tag and waits out the new screen's first moments.
void tapItem(GameSession& game, int tag) {
    // The pointer from findItem leads into this dump, so the dump has to be a named variable that
    // lives until the tap is sent. A failed ASSERT leaves only this helper; the calling test goes
    // on.
    const json dump = game.dump();
    const json* item = findItem(dump, tag);
    ASSERT_NE(item, nullptr) << "no item " << tag;
    game.send("tap " + centreOf(*item) + "\nframes 1");
    waitForNewScreen(game);
}

// The area's dump with the section scrolled into the view, down to its button.
json progressShown(GameSession& game) {
    progress::openArea(game);
    return progress::scrollUntilShown(game, [](const json& d) { return progress::startAgainOf(d); });
}

// The states of every tile, by letter.
std::map<std::string, std::string> statesOf(const json& dump) {
    std::map<std::string, std::string> states;
    // The map drops the tiles' order, and a letter shown twice would leave one entry. Order and
    // number of the tiles are checked by the layout test at the end.
    for (const json& tile : progress::tilesOf(dump)) states[tile.value("letter", "")] = tile.value("state", "");
    return states;
}

// Every tile "new" but the ones named.
std::map<std::string, std::string> allNewBut(const std::vector<std::string>& alphabet,
                                             const std::map<std::string, std::string>& others) {
    std::map<std::string, std::string> states;
    for (const std::string& l : alphabet) states[l] = "new";
    // Named letters overwrite their "new" entry. A name that is not in the alphabet would add an
    // entry instead, and the comparison with the tiles would then fail.
    for (const auto& [l, s] : others) states[l] = s;
    return states;
}

std::vector<std::string> latinCapitals() {
    std::vector<std::string> letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters.emplace_back(1, c);
    return letters;
}

// Counts the lines that hold all of the parts, in any order. With no parts given, each line
// counts.
int linesWith(const std::string& text, const std::vector<std::string>& parts) {
    int n = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        // The last line may lack a newline: find then gives npos, and min cuts it to the text's
        // end. For "a\nb" the lines end at 1 and 3, and from becomes 4, past the size of 3, which
        // ends the loop.
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string line = text.substr(from, end - from);
        bool all = true;
        for (const std::string& p : parts) all = all && line.find(p) != std::string::npos;
        n += all;
        from = end + 1;
    }
    return n;
}

// --- Find Me, played as a child would

// Taps the answer showing the letter until the store says it counted (an
// answer waits while the character gets ready); the tap point is read anew
// each time, as the answers may move.
void answerUntil(GameSession& game, const std::string& letter, const std::function<bool(const json&)>& counted) {
    // At most 80 taps with 0.25 s between them, so about 20 s of waiting before the test fails.
    // The store is read after each tap and the loop stops at the first counted one, so the
    // predicate must describe the state right after that count.
    for (int tries = 0; tries < 80; ++tries) {
        const auto shown = findme::Game::of(game.dump());
        ASSERT_TRUE(shown) << "no Find Me game runs";
        // Stays at -1 when no enabled answer shows the letter, which the check below turns into a
        // failure; 0 is a real tag, so it cannot stand for "none".
        int tag = -1;
        for (const auto& [t, apple] : shown->apples) {
            if (shown->letterOf(t) == letter && apple.value("enabled", false)) tag = t;
        }
        ASSERT_GE(tag, 0) << "no answer shows " << letter;
        game.send("tap " + shown->tapOn(tag) + "\nframes 1");
        if (counted(game.store())) return;
        game.send("wait 0.25");
    }
    FAIL() << "the answer " << letter << " never counted";
}

// Runs the game until the next Find Me game replaces this one.
void untilNextGame(GameSession& game) {
    // Up to 60 steps of 0.5 s, so 30 s. The caller must have read the trace once after the current
    // game opened; otherwise that game's own scene event would still be waiting here and end the
    // search at once.
    for (int tries = 0; tries < 60; ++tries) {
        game.send("wait 0.5");
        for (const json& e : eventsOf(game.trace(), "scene")) {
            if (e.value("scene", "").rfind("ZuFindAlphabet", 0) == 0) {
                waitForNewScreen(game);
                return;
            }
        }
    }
    FAIL() << "no next game came";
}

} // namespace

// --- counting, through the program

TEST(Progress, TwoVisitsAndTwoFindMeGamesShowInTheStoreAndOnTheTiles) {
    TempDir data;
    GameSession game(argsFor(data));
    // Find Me counts are added with += because the dealt letters may coincide. If both games asked
    // for the same letter, its "asked" would have to be 2, not 1.
    std::map<std::string, int> expected;
    const std::string p = "progress/en/";

    // B's page twice, from the grid; its picture and back to the letter is the same visit.
    openLetter(game, 1);
    const std::string centre = point(0.5f * kTablet.W, 0.5f * kTablet.H);
    game.send("tap " + centre + "\nwait 0.5\ntap " + centre + "\nwait 0.5");
    EXPECT_EQ(progressOf(game.store()), (std::map<std::string, json>{{p + "b/visits", 1}}));
    tapItem(game, kLetterHomeTag);
    tapItem(game, 1);
    expected[p + "b/visits"] = 2;
    EXPECT_EQ(progressOf(game.store()), (std::map<std::string, json>{{p + "b/visits", 2}}));

    // Find Me: the first game answered right at once, the second wrong first.
    tapItem(game, kLetterHomeTag);
    tapItem(game, kGridHomeTag);
    tapItem(game, kMenuFindMeTag);
    game.trace(); // the first game's own scene change is behind us
    auto first = findme::Game::of(game.dump());
    ASSERT_TRUE(first);
    const std::string asked1 = first->cardLetter.value("text", "");
    answerUntil(game, asked1, [](const json& s) { return s.value("findScore", 0) == 1; });
    expected[p + lower(asked1) + "/asked"] += 1;
    expected[p + lower(asked1) + "/firstTaps"] += 1;

    untilNextGame(game);
    auto second = findme::Game::of(game.dump());
    ASSERT_TRUE(second);
    const std::string asked2 = second->cardLetter.value("text", "");
    // Picks an answer that is not the target: tag 1 when the target has tag 0, otherwise tag 0.
    const std::string wrong = second->letterOf(second->targetTag() == 0 ? 1 : 0);
    // The key belongs to the letter that was tapped, and its last part is the letter that was
    // asked. Tapping C when F was asked counts under c/tappedFor/f.
    const std::string wrongKey = p + lower(wrong) + "/tappedFor/" + lower(asked2);
    // The wrong answer has to be counted before the right one is tapped, or the second game would
    // count as a find at the first tap. No firstTaps is expected for asked2 for that reason.
    answerUntil(game, wrong, [&](const json& s) { return s.contains(wrongKey); });
    answerUntil(game, asked2, [](const json& s) { return s.value("findScore", 0) == 2; });
    expected[p + lower(asked2) + "/asked"] += 1;
    expected[wrongKey] += 1;
    tapItem(game, kFindMeHomeTag);

    std::map<std::string, json> stored;
    for (const auto& [key, n] : expected) stored[key] = n;
    EXPECT_EQ(progressOf(game.store()), stored) << "asked " << asked1 << ", then " << asked2 << " with " << wrong;

    const json area = progressShown(game);
    // The order matters when letters coincide: asked1 is set last, so its "practised" replaces a
    // "met" it may have received as B, as the second letter asked or as the wrong answer.
    std::map<std::string, std::string> done = {{"B", "met"}, {asked2, "met"}, {wrong, "met"}};
    done[asked1] = "practised"; // found at the first tap
    EXPECT_EQ(statesOf(area), allNewBut(latinCapitals(), done));

    // Nothing of it left the device.
    const GameRun run = game.finish();
    EXPECT_EQ(run.exitCode, 0);
    // These are the events of the whole run, unlike the trace() calls above, so a host call made
    // at any earlier point would show up here too.
    const std::vector<json> events = run.traceEvents();
    EXPECT_TRUE(eventsOf(events, "open").empty());
    for (const char* call : {"open_url", "send_email", "show_share", "share_game_score_facebook"}) {
        EXPECT_TRUE(hostCalls(events, call).empty()) << call;
    }
}

TEST(Progress, APairFoundInMatchMeAndEachTracedCaseCountForTheirLetter) {
    TempDir data;
    {
        // The block ends this session before tracing starts. Tracing also gets a data directory of
        // its own, so its comparisons of the whole progress map do not meet the pair counted here.
        GameSession game(argsFor(data));
        const std::vector<matchme::Card> cards = matchme::dealAndWait(game, 0);
        ASSERT_GE(cards.size(), 2u);
        const json table = game.dump();
        const json* card = findNode(table, [&](const json& n) {
            return n.value("type", "") == "ZuCard" && n.value("tag", -1) == cards[0].tag;
        });
        ASSERT_NE(card, nullptr);
        // The letter goes into the key just as the card's dump gives it, without lower(), unlike
        // the letters read from Find Me.
        const std::string letter = card->value("letter", "");
        ASSERT_FALSE(letter.empty());
        matchme::tapCard(game, table, cards[0].tag);
        game.send("frames 1");
        // The second tap works on a new dump, taken after the first card was tapped, instead of
        // reusing the old table.
        matchme::tapCard(game, game.dump(), cards[0].pair);
        game.send("wait 1");
        EXPECT_EQ(progressOf(game.store()), (std::map<std::string, json>{{"progress/en/" + letter + "/pairs", 1}}))
            << "one pair of two cards";
        EXPECT_EQ(game.finish().exitCode, 0);
    }
    TempDir traced;
    GameSession game(argsFor(traced));
    // Letters are numbered from 0, so 4 is E, just as 1 is B for openLetter. The expected counts
    // below include one visit to e besides the tracing.
    openTracing(game, 4);
    // Reads the screen anew on each call, because the small letter that follows has strokes of its
    // own. The ASSERT returns from the lambda only.
    auto traceCase = [&] {
        const auto screen = TraceScreen::of(game.dump());
        ASSERT_TRUE(screen);
        for (const Stroke& s : screen->strokes) follow(game, alongStroke(s, 10));
    };
    traceCase();
    const std::map<std::string, json> upper = {{"progress/en/e/visits", 1}, {"progress/en/e/tracedUpper", 1}};
    EXPECT_EQ(progressOf(game.store()), upper);
    game.send("wait 3.1"); // the small letter follows
    traceCase();
    std::map<std::string, json> both = upper;
    both["progress/en/e/tracedLower"] = 1;
    EXPECT_EQ(progressOf(game.store()), both);
    EXPECT_EQ(game.finish().exitCode, 0);
}

TEST(Progress, TwoCopiesCountingAtOnceLoseNoCount) {
    TempDir data;
    const std::vector<std::string> args = argsFor(data);
    {
        // Both copies run on the same data directory and are open together. A copy that wrote back
        // only the numbers it had read at its start would wipe out the other's visits, and a
        // letter would end at 1 instead of 2.
        GameSession one(args), two(args);
        openLetter(one, 1);
        openLetter(two, 1);
        // Turn by turn back through A, Z and Y: every visit is written while the other copy writes too.
        for (int turn = 0; turn < 3; ++turn) {
            // The copies alternate, so each of them has to count on top of what the other has just
            // written. Going back from A wraps round to Z, which gives each copy one visit to B,
            // A, Z and Y.
            for (GameSession* copy : {&one, &two}) {
                const json page = copy->dump();
                const json* previous = findItem(page, kLetterPreviousTag);
                ASSERT_NE(previous, nullptr);
                copy->send("tap " + centreOf(*previous) + "\nwait 0.5");
            }
        }
        EXPECT_EQ(one.finish().exitCode, 0);
        EXPECT_EQ(two.finish().exitCode, 0);
    }
    // A third session starts after both have finished, so the counts it shows come from what they
    // left on disk, not from either copy's memory.
    GameSession third(args);
    third.send("frames 1");
    const std::map<std::string, json> both = {{"progress/en/a/visits", 2},
                                              {"progress/en/b/visits", 2},
                                              {"progress/en/y/visits", 2},
                                              {"progress/en/z/visits", 2}};
    EXPECT_EQ(progressOf(third.store()), both);
    EXPECT_EQ(third.finish().exitCode, 0);
}

// --- the tiles

TEST(Progress, EachTileShowsTheRuleForWhatWasCounted) {
    // Together the cases fix the rule. Three first taps can make a letter mastered, as long as its
    // mix-ups, counted in both directions, are at most a third of them: 3 finds allow 1 (k) but
    // not 2 (m), 6 allow 2 (o), 7 do not allow 3 (r). Two first taps stay practised whatever else
    // was done (q). Without a first tap, a pair or a traced case, a count gives met.
    const struct {
        const char* letter;
        std::map<std::string, int> counts; // below progress/en/<letter>/
        const char* state;
    } cases[] = {
        {"a", {}, "new"},
        {"b", {{"visits", 1}}, "met"},
        {"c", {{"asked", 1}}, "met"},
        {"d", {{"tappedFor/e", 1}}, "met"}, // and e was asked: met too
        {"f", {{"firstTaps", 1}}, "practised"},
        {"g", {{"pairs", 1}}, "practised"},
        {"h", {{"tracedUpper", 1}}, "practised"},
        {"i", {{"tracedLower", 1}}, "practised"},
        {"j", {{"firstTaps", 3}}, "mastered"},
        {"k", {{"firstTaps", 3}, {"tappedFor/l", 1}}, "mastered"}, // one mix-up for three finds
        {"m", {{"firstTaps", 3}, {"tappedFor/n", 2}}, "practised"},
        {"o", {{"firstTaps", 6}}, "mastered"}, // and p was tapped for o twice
        {"p", {{"tappedFor/o", 2}}, "met"},
        {"q", {{"firstTaps", 2}, {"visits", 9}, {"pairs", 4}}, "practised"},
        {"r", {{"firstTaps", 7}}, "practised"}, // and s was tapped for r three times
        {"s", {{"tappedFor/r", 3}}, "met"},
    };
    json settings = json::object();
    std::map<std::string, std::string> states;
    for (const auto& c : cases) {
        for (const auto& [what, n] : c.counts) settings[std::string("progress/en/") + c.letter + "/" + what] = n;
        std::string capital = c.letter;
        // The store's keys use small letters while the tiles report capitals, so the expected
        // states need the capital form.
        capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
        states[capital] = c.state;
    }
    // These three have no row of their own. They occur only after "tappedFor/", as the letter that
    // was asked, and that alone is enough for met.
    states["E"] = "met"; // asked, and d tapped
    states["L"] = "met";
    states["N"] = "met";
    TempDir data;
    writeSettings(data, settings);
    GameSession game(argsFor(data));
    const json area = progressShown(game);
    EXPECT_EQ(statesOf(area), allNewBut(latinCapitals(), states));
    EXPECT_EQ(game.finish().exitCode, 0);
}

TEST(Progress, TheLinesUnderTheTilesNameTheThreePairsMostOftenMixedUpEitherWayRound) {
    // Both directions add up: d for b 3 times and b for d twice make 5. M with N and M with W tie
    // at one, and the limit of three pairs leaves W out. The pair counted 0 times and the letter
    // tapped for itself must not appear, although 4 would otherwise put X in second place.
    const json counts = {{"d/tappedFor/b", 3}, {"b/tappedFor/d", 2}, {"q/tappedFor/p", 3}, {"w/tappedFor/m", 1},
                         {"n/tappedFor/m", 1}, {"u/tappedFor/v", 0}, {"x/tappedFor/x", 4}};
    const struct {
        const char* name;
        const char* code;
        bool capitals;
        std::string pairs; // the three, with the counts in words from the strings file
    } cases[] = {
        {"English capitals", "en", true, "B \u2194 D (5 times),  P \u2194 Q (3 times),  M \u2194 N (once)"},
        {"English small letters", "en", false, "b \u2194 d (5 times),  p \u2194 q (3 times),  m \u2194 n (once)"},
        {"French", "fr", true, "B \u2194 D (5 fois),  P \u2194 Q (3 fois),  M \u2194 N (une fois)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing with a std::string compares the characters; two const char* would be compared
        // by address. The stored language has to agree with the code, since the counts are written
        // under that code's keys.
        json settings = {{"capitalization", c.capitals}, {"language", c.code == std::string("fr") ? kFrench : 0}};
        for (const auto& [key, n] : counts.items()) settings[std::string("progress/") + c.code + "/" + key] = n;
        TempDir data;
        writeSettings(data, settings);
        GameSession game(argsFor(data, c.code));
        const std::vector<std::string> texts = progress::textsOf(progressShown(game));
        ASSERT_EQ(texts.size(), 1u + 4u + 2u) << "the title, the key's four, the two lines";
        // The texts come in a fixed order: 0 is the title, 1 to 4 are the key, 5 is the heading of
        // the mix-ups and 6 the pairs.
        EXPECT_EQ(texts[5], localizedText(c.code, "Progress mix-ups"));
        EXPECT_EQ(texts[6], c.pairs);
        EXPECT_EQ(game.finish().exitCode, 0);
    }
}

// --- start again

TEST(Progress, StartAgainAsksFirstAndClearsOnlyThisLanguage) {
    const json english = {{"progress/en/b/visits", 2}, {"progress/en/d/tappedFor/b", 3}, {"progress/en/j/firstTaps", 4}};
    const json french = {{"progress/fr/a/firstTaps", 3}, {"progress/fr/b/visits", 7}};
    // Two settings outside "progress/" go in as well, to show later that clearing leaves them
    // alone.
    json settings = {{"show_text", false}, {"findScore", 4}};
    settings.update(english);
    settings.update(french);
    TempDir data;
    writeSettings(data, settings);
    GameSession game(argsFor(data));
    const json before = progressShown(game);
    const std::map<std::string, std::string> kept = {{"B", "met"}, {"D", "met"}, {"J", "mastered"}};
    ASSERT_EQ(statesOf(before), allNewBut(latinCapitals(), kept));
    ASSERT_EQ(progress::textsOf(before).size(), 7u) << "with the mix-up lines";
    // The pointer leads into before, so that dump must stay alive. The button's centre serves for
    // all three taps, which works because nothing scrolls the view between them.
    const json* button = progress::startAgainOf(before);
    ASSERT_NE(button, nullptr);
    // Reading the trace here discards the events so far, so that the loop finds exactly one dialog
    // per tap.
    game.trace();

    // The answers are numbers: 0 is yes, 1 no and 2 cancel. Both refusals must leave the tiles and
    // the counts of both languages untouched.
    for (int answer : {1, 2}) { // no, cancel
        SCOPED_TRACE(answer);
        game.send("tap " + centreOf(*button) + "\nframes 1");
        const auto dialogs = hostCalls(game.trace(), "open_yes_no_dialog");
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].value("message", ""), localizedText("en", "Progress start again text"));
        EXPECT_EQ(dialogs[0].value("title", ""), localizedText("en", "Progress start again title"));
        EXPECT_EQ(dialogs[0].value("yes", ""), localizedText("en", "Progress start again"));
        EXPECT_EQ(dialogs[0].value("no", ""), localizedText("en", "Progress keep"));
        EXPECT_EQ(dialogs[0].value("cancel", ""), localizedText("en", "Progress cancel"));
        game.send("answer " + std::to_string(answer) + "\nframes 1");
        EXPECT_EQ(statesOf(game.dump()), allNewBut(latinCapitals(), kept));
        std::map<std::string, json> all;
        for (const json* part : {&english, &french}) {
            for (const auto& [k, v] : part->items()) all[k] = v;
        }
        EXPECT_EQ(progressOf(game.store()), all);
    }

    game.send("tap " + centreOf(*button) + "\nframes 1\nanswer 0\nframes 1");
    const json after = game.dump();
    EXPECT_EQ(statesOf(after), allNewBut(latinCapitals(), {}));
    EXPECT_EQ(progress::textsOf(after).size(), 5u) << "no mix-up lines left";
    std::map<std::string, json> cleared;
    // Cleared counts stay in the store as 0 instead of vanishing, so the English keys are still
    // expected here.
    for (const auto& [k, v] : english.items()) cleared[k] = 0;
    for (const auto& [k, v] : french.items()) cleared[k] = v;
    const json store = game.store();
    EXPECT_EQ(progressOf(store), cleared);
    // The defaults differ from the expected values on purpose: if the setting had been lost,
    // value() would give true, or 0 in the next line, and the check would fail.
    EXPECT_EQ(store.value("show_text", true), false);
    EXPECT_EQ(store.value("findScore", 0), 4);
    // Written at once, as a setting is.
    std::ifstream file(data.path() / "settings.json");
    const json onDisk = json::parse(file, nullptr, false);
    EXPECT_EQ(progressOf(onDisk), cleared);

    // French still has its own.
    auto frenchButton = [](const json& d) {
        return findNode(d, [](const json& n) {
            return n.value("type", "") == "GSStateButton" && n.value("tag", -1) == kFrench;
        });
    };
    const json shown = progress::scrollUntilShown(game, frenchButton);
    ASSERT_NE(frenchButton(shown), nullptr);
    game.send("tap " + centreOf(*frenchButton(shown)) + "\nframes 1");
    // Choosing a language brings up a new screen, so the tiles are read only after it has settled.
    // The French counts were never cleared: three first taps make A mastered, seven visits make B
    // met.
    waitForNewScreen(game);
    EXPECT_EQ(statesOf(game.dump()), allNewBut(latinCapitals(), {{"A", "mastered"}, {"B", "met"}}));
    EXPECT_EQ(game.finish().exitCode, 0);
}

// --- damage

TEST(Progress, AValueThatIsNoCountReadsAsZeroWithOneLogLineAndCountsOnFromZero) {
    // Nine values that are no counts: text, a negative, a fraction, a boolean, null, an array, an
    // object, a number far too large, and text again under a mix-up key. Their number has to match
    // the "9 stored values" expected in the log.
    const json damaged = {
        {"a/visits", "abc"},         {"b/visits", -3},         {"c/firstTaps", 2.5},
        {"d/asked", true},           {"e/pairs", nullptr},     {"f/tracedUpper", json::array({1})},
        {"g/tracedLower", {{"x", 1}}}, {"h/firstTaps", 1e30},  {"k/tappedFor/l", "often"},
    };
    json settings = {{"progress/en/i/firstTaps", 5.0}, {"progress/en/j/visits", 4}};
    for (const auto& [key, value] : damaged.items()) settings["progress/en/" + key] = value;
    TempDir data;
    writeSettings(data, settings);
    {
        GameSession game(argsFor(data));
        const json area = progressShown(game);
        EXPECT_EQ(statesOf(area), allNewBut(latinCapitals(), {{"I", "mastered"}, {"J", "met"}}));
        EXPECT_EQ(progress::textsOf(area).size(), 5u) << "no mix-up lines";
        const GameRun run = game.finish();
        EXPECT_EQ(run.exitCode, 0);
        // The two checks work together: there is one "progress:" line in all, and it is the
        // summary. Nine separate lines would fail the first check.
        EXPECT_EQ(linesWith(run.stderrText, {"progress:"}), 1) << run.stderrText;
        EXPECT_EQ(linesWith(run.stderrText, {"progress:", "9 stored values", "read as zero"}), 1) << run.stderrText;
    }
    // Counting on: B's page, then A's.
    GameSession game(argsFor(data));
    openLetter(game, 1);
    const json page = game.dump();
    const json* previous = findItem(page, kLetterPreviousTag);
    ASSERT_NE(previous, nullptr);
    game.send("tap " + centreOf(*previous) + "\nwait 0.5");
    const json store = game.store();
    EXPECT_EQ(store.at("progress/en/b/visits"), 1);
    EXPECT_EQ(store.at("progress/en/a/visits"), 1);
    EXPECT_EQ(store.at("progress/en/c/firstTaps"), 2.5) << "left as it was until counted";
    const GameRun run = game.finish();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(linesWith(run.stderrText, {"progress:", "progress/en/b/visits holds -3"}), 1) << run.stderrText;
    EXPECT_EQ(linesWith(run.stderrText, {"progress:", "progress/en/a/visits holds \"abc\""}), 1) << run.stderrText;
}

// --- where it shows

TEST(Progress, TheSectionComesLastAndLaysOutItsTilesKeyLinesAndButtonOnTabletAndPhone) {
    // One mixed-up pair for each language, so that the two mix-up lines are there to be measured
    // in all the layouts.
    const json counts = {{"progress/en/d/tappedFor/b", 2}, {"progress/fr/d/tappedFor/b", 2},
                         {"progress/es/d/tappedFor/b", 2}, {"progress/pt/d/tappedFor/b", 2}};
    for (const PageGeometry& d : {kTablet, kPhone}) {
        for (const char* code : {"en", "fr", "es", "pt"}) {
            SCOPED_TRACE(std::string(d.tablet ? "tablet" : "phone") + ", " + code);
            TempDir data;
            writeSettings(data, counts);
            GameSession game(argsFor(data, code, d));
            const json area = progressShown(game);
            // The game may end here, as everything below works on the dump already taken. ASSERT
            // stops the test before measuring if the program failed.
            ASSERT_EQ(game.finish().exitCode, 0);
            const progress::Layout l(d.W, d.H, code);
            const double H = l.H, top = l.startY() + l.raise(); // the start in the content
            const json* section = progress::sectionOf(area);
            ASSERT_NE(section, nullptr);

            // The section stands at the content's origin: its nodes' positions are the content's.
            const json* view = findByType(area, "ScrollView");
            ASSERT_NE(view, nullptr);
            const json& container = view->at("children").at(0);
            EXPECT_EQ(container.at("children").back().value("type", ""), "ZuProgressSection") << "the last section";
            EXPECT_EQ(section->at("pos"), json::array({0.0, 0.0}));
            const Box c = boxOf(container);
            // The content's place and height, but with the width the layout allows, so a label
            // that runs out sideways is caught even if the content itself is wider.
            const Box panel{c.x, c.y, l.contentWidth(), c.h};
            // Starts at the content's top and sinks to the lowest bottom edge of any label in the
            // other sections; the title must lie wholly below it.
            double lowestOther = c.top();
            for (const json& other : container.at("children")) {
                if (other.value("type", "") == "ZuProgressSection") continue;
                forEachNode(other, [&](const json& n) {
                    if (n.value("type", "") == "Label") lowestOther = std::min(lowestOther, boxOf(n).y);
                });
            }
            // pos counts from the parent, which for the section's children equals the content's
            // coordinates, while boxOf gives window coordinates. That is why c.x is added where a
            // box is compared with a layout value.
            auto x = [](const json& n) { return n["pos"][0].get<double>(); };
            auto y = [](const json& n) { return n["pos"][1].get<double>(); };

            // The title, as every section's.
            const json& title = section->at("children").at(0);
            EXPECT_EQ(title.value("text", ""), localizedText(code, "Title Progress"));
            EXPECT_NEAR(x(title), l.x0(), kEps);
            EXPECT_NEAR(y(title), top, kEps);
            EXPECT_NEAR(boxOf(title).h, 0.075 * H, kEps);
            EXPECT_LT(boxOf(title).top(), lowestOther) << "below every other section";

            // The tiles: three rows across the panel, in the alphabet's order.
            const std::vector<json> tiles = progress::tilesOf(area);
            ASSERT_EQ(static_cast<int>(tiles.size()), l.letters);
            for (int i = 0; i < l.letters; ++i) {
                const json& t = tiles[static_cast<std::size_t>(i)];
                SCOPED_TRACE(t.value("letter", ""));
                // Tiles fill row by row: with 9 columns, tile 10 would be in row 1, column 1. The
                // 0.5 in the expected positions is there because a tile's position is its centre.
                const int column = i % l.columns(), row = i / l.columns();
                EXPECT_NEAR(x(t), l.x0() + (column + 0.5) * l.pitch(), kEps);
                EXPECT_NEAR(y(t), top - l.gridTop() - (row + 0.5) * l.pitch(), kEps);
                EXPECT_NEAR(boxOf(t).w, l.tileSide(), kEps);
                EXPECT_NEAR(boxOf(t).h, l.tileSide(), kEps);
                const json* letter = findByType(t, "Label");
                ASSERT_NE(letter, nullptr);
                EXPECT_TRUE(boxOf(*letter).inside(boxOf(t))) << "the letter on its tile";
            }
            // Spanish has Ch as a letter after C, which moves D one place on.
            EXPECT_EQ(tiles[3].value("letter", ""), code == std::string("es") ? "Ch" : "D");

            // The key, the two lines and the button, each at its place and within the panel.
            std::vector<const json*> labels; // the section's own, not the tiles' letters
            // Takes labels that are direct children, and those one level down in plain nodes.
            // Tiles have another type, so their letters are passed over.
            for (const json& child : section->at("children")) {
                if (child.value("type", "") == "Label") labels.push_back(&child);
                if (child.value("type", "") != "Node") continue;
                for (const json& line : child.at("children")) labels.push_back(&line);
            }
            std::map<std::string, const json*> byText;
            for (const json* label : labels) byText[label->value("text", "")] = label;
            const char* keys[] = {"Progress new", "Progress met", "Progress practised", "Progress mastered"};
            for (int k = 0; k < 4; ++k) {
                // operator[] adds a null pointer for a text that is not there, which the next line
                // reports as a failure.
                const json* label = byText[localizedText(code, keys[k])];
                ASSERT_NE(label, nullptr) << keys[k];
                EXPECT_NEAR(y(*label), top - l.legendRow(k / 2), kEps) << keys[k];
                // The key stands two by two: entry 2 is in row 1, left half, so its right edge may
                // reach one half of the grid's width; entry 3 may reach the full width.
                EXPECT_LE(boxOf(*label).right(), c.x + l.x0() + (k % 2 + 1) * l.gridWidth() / 2 + kEps) << keys[k];
            }
            const std::vector<std::string> texts = progress::textsOf(area);
            ASSERT_EQ(texts.size(), 7u);
            const json* heading = byText[texts[5]];
            const json* pairs = byText[texts[6]];
            ASSERT_TRUE(heading && pairs);
            EXPECT_NEAR(y(*heading), top - l.mixUps(), kEps);
            EXPECT_NEAR(y(*pairs), top - l.mixUpsSecondLine(), kEps);
            const json* button = progress::startAgainOf(area);
            ASSERT_NE(button, nullptr);
            const Box b = boxOf(*button);
            EXPECT_NEAR(y(*button), top, kEps) << "on the title's row";
            EXPECT_NEAR(b.h, l.buttonHeight(), kEps);
            // The position is the button's centre, so half the width is added to reach its right
            // edge.
            EXPECT_NEAR(x(*button) + b.w / 2, l.buttonRight(), kEps);
            EXPECT_LT(boxOf(title).right(), b.x) << "the title ends before it";
            // Half of the line's height of 0.042 H is taken from its centre to get its lower edge,
            // which must lie 0.05 H above the content's bottom.
            EXPECT_NEAR(y(*pairs) - 0.5 * 0.042 * H, 0.05 * H, kEps) << "the content ends a margin below the lines";
            for (const json* label : labels) {
                SCOPED_TRACE(label->value("text", ""));
                EXPECT_TRUE(boxOf(*label).inside(panel)) << "within the panel's width";
                // The smallest allowed height grows with the screen: 0.03 H for the two mix-up
                // lines, 0.025 H for the title and the key.
                EXPECT_GE(boxOf(*label).h, (label == heading || label == pairs ? 0.03 : 0.025) * H)
                    << "still readable";
            }
            EXPECT_TRUE(boxOf(*button).inside(panel));
        }
    }
}
