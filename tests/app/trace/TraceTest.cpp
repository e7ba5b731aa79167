// Tracing a letter, through the program as a child would: the pencil on the
// letter page, strokes followed from the dumped points, drags that must not
// count, every glyph of every alphabet, the way back, and a stroke file that
// cannot be used.
#include "TraceScreen.h"
#include "tests/app/support/FixturePack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>

namespace {

// How far a dumped position or size may be from the computed one, in window points.
constexpr float kNear = 0.05f;
// One frame at 60 a second, the slack allowed between the times of two sounds.
constexpr double kFrame = 1.0 / 60;
constexpr float kStep = 10;              // points between the moves of a finger
constexpr double kCelebrationSeconds = 3.1; // the small letter follows the capital after 3.0 s

// The page's own arguments come first and `more` last, so a test can add a second asset root after
// the rest. Only the path of the data directory is passed on: the TempDir has to outlive the
// session.
std::vector<std::string> sessionArgs(const PageGeometry& g, const TempDir& data, const std::string& language = "en",
                                     const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = g.args();
    args.insert(args.end(), {"--data-dir", data.path().string(), "--device-language", language, "--seed", "1"});
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TraceScreen traceScreen(GameSession& game) {
    auto screen = TraceScreen::of(game.dump());
    // A function that returns a value cannot use ASSERT, so the failure is only noted and an empty
    // screen is returned. Tests that go on to use the strokes check them first.
    EXPECT_TRUE(screen) << "not the trace screen";
    return screen.value_or(TraceScreen{});
}

// Follows every stroke of the case on screen.
void traceCase(GameSession& game, const TraceScreen& screen, int framesApart = 1) {
    // The strokes go in their dumped order, one finger lifted after each. They are all taken from
    // the one screen passed in, without a new dump in between.
    for (const Stroke& s : screen.strokes) follow(game, alongStroke(s, kStep), 0, true, framesApart);
}

struct Box {
    float left, bottom, right, top;
    // Touching edges still count as inside.
    bool holds(const Box& inner) const {
        return inner.left >= left && inner.right <= right && inner.bottom >= bottom && inner.top <= top;
    }
};

// The smallest box round the points, widened by margin on each side; points (10, 20) and (30, 50)
// with margin 5 give 5, 15, 35, 55. There must be at least one point, since the first one starts
// the box.
Box boxOfPoints(const Stroke& points, float margin) {
    Box b{points[0][0], points[0][1], points[0][0], points[0][1]};
    for (const auto& p : points) {
        b = {std::min(b.left, p[0]), std::min(b.bottom, p[1]), std::max(b.right, p[0]), std::max(b.top, p[1])};
    }
    return {b.left - margin, b.bottom - margin, b.right + margin, b.top + margin};
}

// Turns x, y, width, height into edges: [10, 20, 30, 40] becomes 10, 20, 40, 60.
Box boxOfNode(const json& box) {
    return {box[0].get<float>(), box[1].get<float>(), box[0].get<float>() + box[2].get<float>(),
            box[1].get<float>() + box[3].get<float>()};
}

bool overlaps(const json& a, const json& b) {
    const Box p = boxOfNode(a["box"]), q = boxOfNode(b["box"]);
    // The comparisons are strict, so boxes that merely touch do not overlap.
    return p.left < q.right && q.left < p.right && p.bottom < q.top && q.bottom < p.top;
}

json strokeFile() {
    std::ifstream in(FixturePack::original("assets_common/trace/strokes.json"));
    // A file that cannot be read or parsed gives a discarded value instead of an exception, and
    // is_object() is false for it.
    return json::parse(in, nullptr, false);
}

} // namespace

TEST(Tracing, FollowingEachStrokeTracesTheCapitalThenTheSmallLetterWithNameAndPraise) {
    const PageGeometry g = kTablet;
    // Declared before the session and so destroyed after it: the program has ended by the time its
    // data directory is removed.
    TempDir data;
    GameSession game(sessionArgs(g, data));
    // Letters count from 0, so A is 0 and E is 4.
    openTracing(game, 4);
    TraceScreen screen = traceScreen(game);
    ASSERT_EQ(screen.letter, "E");
    ASSERT_EQ(screen.caseName, "upper");
    ASSERT_EQ(screen.strokes.size(), 4u);
    // The default is the wrong answer on purpose, so a dump without the key fails the check too.
    // The other value() calls under an EXPECT mostly work this way.
    EXPECT_FALSE(screen.tagged(kNextLetterTag)->value("visible", true));
    // Takes and drops the events of opening the screen, so the first stroke's trace holds just its
    // own.
    game.trace();

    std::vector<PlayedSound> sounds;
    for (std::size_t k = 0; k < screen.strokes.size(); ++k) {
        SCOPED_TRACE("stroke " + std::to_string(k));
        // Read afresh for each stroke: current has to have moved on by one after the stroke
        // before.
        EXPECT_EQ(traceScreen(game).current, static_cast<int>(k));
        follow(game, alongStroke(screen.strokes[k], kStep));
        const json trace = game.trace();
        // Overwritten in each round, so after the loop it holds the sounds of the last stroke, to
        // which the later ones are added below.
        sounds = playedSounds(trace);
        // With four strokes, the list must be empty for k = 0, 1 and 2 and filled for k = 3.
        EXPECT_EQ(sounds.empty(), k + 1 < screen.strokes.size()) << "only the last stroke is answered";
        const auto verdicts = verdictsOf(trace);
        ASSERT_EQ(verdicts.size(), 1u);
        EXPECT_EQ(verdicts[0].value("stroke", -1), static_cast<int>(k));
        EXPECT_TRUE(verdicts[0].value("accepted", false));
        EXPECT_NEAR(verdicts[0].value("coverage", 0.0), 1.0, 1e-3);
    }
    screen = traceScreen(game);
    // Once all strokes are traced, current equals their number, one past the last index.
    EXPECT_EQ(screen.current, 4);
    EXPECT_TRUE(screen.done);

    // The letter's name at once, a praise phrase a second later, then the small letter.
    game.send("wait " + std::to_string(kCelebrationSeconds));
    for (const PlayedSound& later : playedSounds(game.trace())) sounds.push_back(later);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].path, "sound/English Audio/Alphabets Pro Audio/Alphabet Audio/E_en.ogg");
    // rfind() with position 0 matches only at the start of the string, so this checks the prefix
    // and leaves open which phrase was picked.
    EXPECT_EQ(sounds[1].path.rfind("sound/minigames/success/en-", 0), 0u) << sounds[1].path;
    // Sounds start on frames, so the gap may be one frame off: from about 0.983 to 1.017 s.
    EXPECT_NEAR(sounds[1].t - sounds[0].t, 1.0, kFrame + 1e-6);
    screen = traceScreen(game);
    EXPECT_EQ(screen.letter, "e");
    EXPECT_EQ(screen.caseName, "lower");
    EXPECT_EQ(screen.current, 0);
    EXPECT_FALSE(screen.done);

    traceCase(game, screen);
    screen = traceScreen(game);
    // After the small letter, done comes with the "next letter" button, which was hidden when the
    // capital opened.
    EXPECT_TRUE(screen.done);
    EXPECT_EQ(screen.caseName, "lower");
    EXPECT_TRUE(screen.tagged(kNextLetterTag)->value("visible", false));
}

// A stroke counts within 7 % of H of its line and over 85 % of its length.
TEST(Tracing, AStrokeCountsOnlyNearItsLineAndOverMostOfItsLength) {
    const PageGeometry g = kTablet;
    struct Case {
        const char* name;
        float offsetOfHeight; // how far to the side the finger drifts, from a tenth of the way on
        float share;          // how much of the stroke it covers
        bool accepted;
    };
    // The cases sit in pairs on either side of a limit: 6.5 and 7.5 % round the 7 % for distance,
    // 80 and 90 % round the 85 % for length.
    const Case cases[] = {
        {"on its line, all of it", 0, 1.0f, true},
        {"6.5 % of H to the side", 0.065f, 1.0f, true},
        {"7.5 % of H to the side", 0.075f, 1.0f, false},
        {"80 % of its length", 0, 0.8f, false},
        {"90 % of its length", 0, 0.9f, true},
    };
    // One session serves all the cases. A refused drag leaves stroke 0 to be traced, so the next
    // case can start straight away; an accepted one needs the screen opened again.
    TempDir data;
    GameSession game(sessionArgs(g, data));
    openTracing(game, 8); // I: its first stroke is a stem pulled down
    const TraceScreen screen = traceScreen(game);
    ASSERT_FALSE(screen.strokes.empty());
    game.trace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stroke points = alongStroke(screen.strokes[0], kStep, c.share);
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Zero for the first tenth of the points, then rising to 1 at a fifth. Of 100 points,
            // number 10 gives 0, number 15 gives 0.5 and number 20 onwards gives 1. The drag thus
            // begins exactly on the stroke's start, and only the distance from the line is put to
            // the test.
            const float drift = std::clamp(10.0f * static_cast<float>(i) / static_cast<float>(points.size()) - 1, 0.0f, 1.0f);
            points[i][0] += drift * c.offsetOfHeight * g.H;
        }
        follow(game, points);
        const auto verdicts = verdictsOf(game.trace());
        ASSERT_EQ(verdicts.size(), 1u);
        // The default is the opposite of what is expected, so a verdict without the key fails in
        // both kinds of case.
        EXPECT_EQ(verdicts[0].value("accepted", !c.accepted), c.accepted);
        // Only a drag on the line covers just the share it was cut to, such as 0.8 for 80 %; no
        // figure is checked for the drifting ones.
        if (c.offsetOfHeight == 0) {
            EXPECT_NEAR(verdicts[0].value("coverage", 0.0), c.share, 1e-3);
        }
        const TraceScreen now = traceScreen(game);
        EXPECT_EQ(now.current, c.accepted ? 1 : 0);
        // Back to the page and in again, for the first stroke.
        if (c.accepted) {
            game.send("tap " + centreOf(*now.tagged(kTraceHomeTag)) + "\nwait 0.4");
            // Taken anew, since the pencil has to be found on the page now showing, and kept
            // because pencilOf() points into it.
            const json page = game.dump();
            ASSERT_NE(pencilOf(page), nullptr);
            game.send("tap " + centreOf(*pencilOf(page)) + "\nframes 1");
            // Drops the events of leaving and coming back, so the next case counts its own verdict
            // alone.
            game.trace();
            waitForNewScreen(game);
        }
    }
}

TEST(Tracing, ReversedScribbledMisplacedSecondFingerAndCancelledDragsLeaveTheStrokeToTrace) {
    const PageGeometry g = kTablet;
    TempDir data;
    GameSession game(sessionArgs(g, data));
    openTracing(game, 14); // O: one stroke round from the top, anticlockwise
    const TraceScreen o = traceScreen(game);
    ASSERT_EQ(o.letter, "O");
    ASSERT_EQ(o.strokes.size(), 1u);
    const Stroke round = alongStroke(o.strokes[0], kStep);
    const float tolerance = o.tolerance(g);

    struct Case {
        const char* name;
        std::function<void()> drag;
        // Empty means that the drag may leave no ink at all.
        Stroke inkWithin; // the finger's ink stays within the tolerance of these points
    };
    // The same points from last to first: the right line, followed the wrong way.
    Stroke backwards(round.rbegin(), round.rend());
    Stroke scribble{round[0]};
    for (int i = 1; i <= 12; ++i) {
        // Zigzags three tolerances to either side, starting to the right, while y drops half a
        // tolerance each time. With a tolerance of 0.07 H that is 0.21 H sideways, and the twelfth
        // point lies 0.42 H below the start.
        scribble.push_back({round[0][0] + (i % 2 ? 1.0f : -1.0f) * 3 * tolerance, round[0][1] - 0.5f * tolerance * static_cast<float>(i)});
    }
    // Starts at the middle point of the stroke, far from the start dot, and then keeps to the line
    // up to its end.
    const Stroke lowerHalf(round.begin() + static_cast<long>(round.size() / 2), round.end());
    // Two fifths of the way along the line, to which the loop below adds a straight path to the
    // middle of the window.
    Stroke wanderOff(round.begin(), round.begin() + static_cast<long>(round.size() * 2 / 5));
    // Copied before the loop makes wanderOff longer. It gives the fixed point the path leaves
    // from, and it bounds where ink may lie.
    const Stroke followed = wanderOff;
    const auto centre = std::array<float, 2>{0.5f * g.W, 0.5f * g.H};
    for (int i = 1; i <= 10; ++i) {
        // Runs from 0.1 to 1, so the tenth point is the centre itself.
        const float t = static_cast<float>(i) / 10;
        wanderOff.push_back({followed.back()[0] + t * (centre[0] - followed.back()[0]),
                             followed.back()[1] + t * (centre[1] - followed.back()[1])});
    }
    // The drags hold references to the points above and run later, in the loop, so those variables
    // have to stay alive and unchanged until then.
    const Case cases[] = {
        {"backwards round the O", [&] { follow(game, backwards, 0, true, 0); }, {round[0]}},
        {"a scribble from its start", [&] { follow(game, scribble, 0, true, 0); }, {round[0]}},
        {"from the wrong place", [&] { follow(game, lowerHalf, 0, true, 0); }, {}},
        {"wandering off to the middle", [&] { follow(game, wanderOff, 0, true, 0); }, followed},
        {"with a second finger while the first rests",
         [&] {
             // Finger 0 stays down on the start while finger 1 goes all the way round. The loop
             // below still expects one verdict, a refusal.
             game.send("down " + point(round[0][0], round[0][1]) + " 0");
             follow(game, round, 1, true, 0);
             game.send("up " + point(round[0][0], round[0][1]) + " 0\nframes 1");
         },
         {round[0]}},
        {"cancelled at the end",
         [&] {
             // Sent without the lift, so the finger is still down when the cancel comes. The whole
             // stroke has been covered by then, and it must not count all the same.
             follow(game, round, 0, false, 0);
             game.send("cancel " + point(round.back()[0], round.back()[1]) + " 0\nframes 1");
         },
         round},
    };
    // Empties the trace, so the first drag is judged on its own events.
    game.trace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.drag();
        const json trace = game.trace();
        const auto verdicts = verdictsOf(trace);
        ASSERT_EQ(verdicts.size(), 1u);
        EXPECT_FALSE(verdicts[0].value("accepted", true));
        EXPECT_TRUE(playedSounds(trace).empty()) << "no sound answers a drag that does not count";
        const TraceScreen now = traceScreen(game);
        EXPECT_EQ(now.current, 0);
        EXPECT_FALSE(now.done);
        // The start dot pulses once as a hint (the drag took a frame or two of its 0.3 s).
        EXPECT_EQ(now.tagged(kStartDotTag)->value("actions", 0), 1);
        // A reference into `now`, which lives to the end of this round. The box is null when no
        // ink is left.
        const json& ink = now.tagged(kInkTag)->at("inkBox");
        if (c.inkWithin.empty()) {
            EXPECT_TRUE(ink.is_null()) << "a drag from the wrong place leaves no ink";
        } else if (!ink.is_null()) {
            // Ink reaches half its width of 0.046 H beyond the finger's points. With the tolerance
            // of 0.07 H, the box may go 0.093 H plus one point past the allowed points.
            const float halfInk = 0.5f * 0.046f * g.H;
            EXPECT_TRUE(boxOfPoints(c.inkWithin, tolerance + halfInk + 1).holds(boxOfNode(ink)))
                << "ink " << ink.dump();
        }
        game.send("wait 0.5"); // the pulse and the fading ink are over
    }
}

// Every letter of the four alphabets, in the order of the "next letter"
// button: both cases open, and each completes when its strokes are followed.
TEST(Tracing, EveryLetterOfEveryAlphabetCompletesWhenItsStrokesAreFollowed) {
    std::vector<std::pair<std::string, std::string>> latin;
    // In ASCII a small letter lies 32 above its capital: 'A' is 65 and 'a' is 97.
    for (char c = 'A'; c <= 'Z'; ++c) latin.push_back({std::string(1, c), std::string(1, static_cast<char>(c + 32))});
    std::vector<std::pair<std::string, std::string>> spanish;
    // The Spanish extras go right after their base letter, which makes 29 letters and puts "Ch" at
    // index 3. The forms are strings because "Ch" and "LL" have two letters and "Ñ" takes more
    // than one byte in UTF-8.
    for (const auto& l : latin) {
        spanish.push_back(l);
        if (l.first == "C") spanish.push_back({"Ch", "ch"});
        if (l.first == "L") spanish.push_back({"LL", "ll"});
        if (l.first == "N") spanish.push_back({"Ñ", "ñ"});
    }
    // Pointers let three of the languages share the one Latin list.
    const std::pair<const char*, const std::vector<std::pair<std::string, std::string>>*> languages[] = {
        {"en", &latin}, {"fr", &latin}, {"es", &spanish}, {"pt", &latin}};
    const PageGeometry g = kTablet;
    for (const auto& [language, letters] : languages) {
        SCOPED_TRACE(language);
        TempDir data;
        GameSession game(sessionArgs(g, data, language));
        // Only the first letter is opened from the menu. Each later one is reached through the
        // button, so the order of the list is tested along with the strokes.
        openTracing(game, 0);
        for (const auto& [upper, lower] : *letters) {
            SCOPED_TRACE(upper);
            for (const std::string& form : {upper, lower}) {
                const TraceScreen screen = traceScreen(game);
                ASSERT_EQ(screen.letter, form);
                ASSERT_FALSE(screen.strokes.empty());
                game.trace();
                // With no frames between the moves, a frame is run only after each lift.
                traceCase(game, screen, 0);
                const auto verdicts = verdictsOf(game.trace());
                // One verdict for each stroke, so none was left out or judged twice; the loop
                // below then checks that each was accepted.
                EXPECT_EQ(verdicts.size(), screen.strokes.size());
                for (const json& v : verdicts) EXPECT_TRUE(v.value("accepted", false)) << v.dump();
                ASSERT_TRUE(traceScreen(game).done);
                // Only the capital is followed by another form of its own accord. After the small
                // letter the screen stays until the button is tapped.
                if (form == upper) game.send("wait " + std::to_string(kCelebrationSeconds));
            }
            const TraceScreen finished = traceScreen(game);
            const json* next = finished.tagged(kNextLetterTag);
            ASSERT_NE(next, nullptr);
            // The tap is followed by the wait for a new screen, since the next letter's first drag
            // would otherwise come before it takes touches.
            game.send("tap " + centreOf(*next) + "\nframes 1");
            waitForNewScreen(game);
        }
        // The last letter's button goes round to the first.
        EXPECT_EQ(traceScreen(game).letter, letters->front().first);
    }
}

TEST(Tracing, ThePencilOpensTheLetterAndHomeOrTheBackKeyReturnToItsPage) {
    struct Case {
        const char* name;
        PageGeometry g;
        bool backKey;
    };
    const Case cases[] = {{"tablet, home", kTablet, false},
                          {"tablet, back key", kTablet, true},
                          {"phone, home", kPhone, false},
                          {"phone, back key", kPhone, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageGeometry& g = c.g;
        TempDir data;
        GameSession game(sessionArgs(g, data));
        // Index 2 is C, the letter checked on the trace screen and again after the return.
        openLetter(game, 2);
        const json dump = game.dump();
        const auto page = LetterPage::of(dump);
        ASSERT_TRUE(page);
        const json* pencil = pencilOf(dump);
        ASSERT_NE(pencil, nullptr);
        // In the right-hand column, halfway between the sound and the next button.
        const float sw = boxW(*pencil);
        EXPECT_NEAR(boxH(*pencil), g.buttonHeight(), kNear);
        // The inset is a multiple of the button's width, so the expected place is worked out from
        // the width in the dump.
        EXPECT_NEAR(posX(*pencil), g.W - g.buttonInset() * sw, kNear);
        EXPECT_NEAR(posY(*pencil), 0.5f * (g.H - g.stripHeight()), kNear);
        for (const auto& [tag, button] : page->buttons) {
            // The pencil is left out because it would overlap itself.
            if (tag != kPencilTag) {
                EXPECT_FALSE(overlaps(*pencil, button)) << "button " << tag;
            }
        }
        // A page without a strip has null here and nothing to compare.
        if (!page->strip.is_null()) {
            EXPECT_FALSE(overlaps(*pencil, page->strip));
        }
        EXPECT_GT(boxX(*pencil), g.centerRight()) << "clear of the centre, where taps turn the page";

        game.send("tap " + centreOf(*pencil) + "\nframes 1");
        const TraceScreen screen = traceScreen(game);
        EXPECT_EQ(screen.letter, "C");
        const json* home = screen.tagged(kTraceHomeTag);
        ASSERT_NE(home, nullptr);
        EXPECT_NEAR(boxH(*home), g.buttonHeight(), kNear);

        // Waits until the new screen takes touches; a tap on home sent before that would be
        // ignored.
        waitForNewScreen(game);
        game.send(c.backKey ? "back" : "tap " + centreOf(*home));
        // Longer than the 0.3 s a new screen needs, so the letter page is up when the dump is
        // taken.
        game.send("wait 0.4");
        const auto back = LetterPage::of(game.dump());
        ASSERT_TRUE(back) << "not the letter page";
        EXPECT_EQ(back->centredLetter(g), "C");
    }
}

// The strokes lie where the file puts them in a box 0.84 H high (narrower when
// the case would be wider than 0.7 W), centred in the window, the two letters
// of "Ch" side by side 0.1 of the box apart.
TEST(Tracing, TheStrokesLieAsTheirFileGivesThemInABoxCentredInTheWindow) {
    // The expected points are worked out here from the file's own numbers, apart from the program,
    // and then compared with the dump.
    const json file = strokeFile();
    ASSERT_TRUE(file.is_object());
    struct Case {
        const char* name;
        PageGeometry g;
        const char* language;
        int index;
        std::vector<std::string> glyphs;
    };
    const Case cases[] = {{"L on a tablet", kTablet, "en", 11, {"L"}},
                          {"L on a phone", kPhone, "en", 11, {"L"}},
                          {"Ch on a phone", kPhone, "es", 3, {"C", "h"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageGeometry& g = c.g;
        TempDir data;
        GameSession game(sessionArgs(g, data, c.language));
        openTracing(game, c.index);
        const TraceScreen screen = traceScreen(game);

        std::vector<Stroke> expected;
        std::vector<std::pair<float, float>> extents;
        // Begins with the gaps alone: 0 for one glyph, 0.1 for two. The loop adds the width of
        // each glyph.
        float span = 0.1f * static_cast<float>(c.glyphs.size() - 1);
        for (const std::string& glyph : c.glyphs) {
            // Starts at the opposite ends of the unit box, so the first point of the glyph
            // replaces both.
            float left = 1, right = 0;
            for (const json& s : file["glyphs"][glyph])
                for (const json& p : s) left = std::min(left, p[0].get<float>()), right = std::max(right, p[0].get<float>());
            extents.push_back({left, right});
            span += right - left;
        }
        // The smaller of the height and width limits wins. For a 1000 by 600 window and a span of
        // 1.2 they are 504 and about 583, so side is 504.
        const float side = std::min(0.84f * g.H, 0.7f * g.W / span);
        // Centres the glyphs' real extent and not the unit box: in the same example x starts at
        // 0.5 * (1000 - 604.8) = 197.6 and y is 48.
        float x = 0.5f * (g.W - span * side);
        const float y = 0.5f * (g.H - side);
        for (std::size_t i = 0; i < c.glyphs.size(); ++i) {
            for (const json& s : file["glyphs"][c.glyphs[i]]) {
                // Each x is taken relative to the glyph's own left edge, so blank space beside the
                // glyph in the file does not shift it. y keeps its place in the box.
                Stroke stroke;
                for (const json& p : s)
                    stroke.push_back({x + (p[0].get<float>() - extents[i].first) * side, y + p[1].get<float>() * side});
                expected.push_back(stroke);
            }
            // Moves on by the glyph's width and the gap: a glyph 0.6 wide with side 504 adds
            // 352.8.
            x += (extents[i].second - extents[i].first + 0.1f) * side;
        }
        // The sizes must match before the loops index both lists; ASSERT stops the test here if
        // they do not.
        ASSERT_EQ(screen.strokes.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            ASSERT_EQ(screen.strokes[k].size(), expected[k].size());
            for (std::size_t i = 0; i < expected[k].size(); ++i) {
                EXPECT_NEAR(screen.strokes[k][i][0], expected[k][i][0], kNear);
                EXPECT_NEAR(screen.strokes[k][i][1], expected[k][i][1], kNear);
            }
        }
    }
}

TEST(Tracing, AStrokeFileThatCannotBeUsedHidesThePencilWithOneLogLine) {
    struct Case {
        const char* name;
        std::optional<std::string> content; // none: the file is missing
    };
    const json good = strokeFile();
    // Each copy of the good file gets a single defect, so a case shows that this defect alone is
    // enough.
    json noQ = good, outside = good, onePoint = good, noLines = good;
    noQ["glyphs"].erase("q");
    // x = 1.5 lies outside the unit box. This is the glyph A and the one taken out is q, while the
    // test opens B: a defect in a letter that is not showing has to hide the pencil too.
    outside["glyphs"]["A"][0][0] = {1.5, 0.5};
    onePoint["glyphs"]["b"][0] = json::array({json::array({0.5, 0.5})});
    noLines.erase("lines");
    const Case cases[] = {
        {"missing", std::nullopt},
        {"not JSON", std::string("{\"glyphs\": [[[0.5")},
        {"without a glyph", noQ.dump()},
        {"with a point outside the box", outside.dump()},
        {"with a stroke of one point", onePoint.dump()},
        {"without its writing lines", noLines.dump()},
    };
    const PageGeometry g = kTablet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pack for each case, so no defect carries over to the next. It is declared before
        // the session, which means the program has ended before its files are removed.
        FixturePack pack;
        if (c.content) {
            pack.write("assets_common/trace/strokes.json", *c.content);
        } else {
            pack.remove("assets_common/trace/strokes.json");
        }
        TempDir data;
        GameSession game(sessionArgs(g, data, "en", pack.args()));
        openLetter(game, 1);
        // This first trace reaches back to the start of the program, so it also holds a message
        // logged while loading.
        const json trace = game.trace();
        int lines = 0;
        for (const json& e : trace) {
            // Only messages that name the stroke file are counted; other log lines do not matter
            // here.
            if (e.value("kind", "") == "log" && e.value("message", "").find("trace/strokes.json") != std::string::npos)
                ++lines;
        }
        EXPECT_EQ(lines, 1);
        const json dump = game.dump();
        EXPECT_EQ(pencilOf(dump), nullptr);
        // The page works as before: a centre tap shows its first picture.
        const auto page = LetterPage::of(dump);
        ASSERT_TRUE(page);
        // The other four buttons are still there, so only the pencil has gone.
        EXPECT_EQ(page->buttons.size(), 4u);
        game.send("tap " + point(0.5f * g.W, 0.5f * g.H) + "\nwait 0.4");
        const auto after = LetterPage::of(game.dump());
        ASSERT_TRUE(after);
        EXPECT_FALSE(after->pictureFile().empty());
    }
}
