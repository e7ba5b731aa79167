// Moving through a letter's pictures and from letter to letter: centre taps,
// swipes, buttons and thumbnails, and the touches that must do nothing.
#include "LetterPage.h"
#include "tests/app/support/FixturePack.h"
#include "tests/app/support/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Positions are read back from the dump as floats, so they are compared to within 0.05, well below
// the half point that the finest drag here goes past the threshold.
constexpr float kNear = 0.05f;

// Language and seed are fixed so that every run meets the same English pack and the same random
// choices. The extra arguments go last, which lets a test append those of its own fixture pack.
std::vector<std::string> sessionArgs(const PageGeometry& g, const TempDir& data,
                                     const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = g.args();
    args.insert(args.end(), {"--data-dir", data.path().string(), "--device-language", "en", "--seed", "1"});
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// What the page shows once its slides have ended: a letter, or a picture.
std::string viewOf(GameSession& game, const PageGeometry& g) {
    // This makes viewOf more than a reading: each call moves the game on by 0.4 s. A test that
    // wants to see a slide's start must dump before calling it.
    game.send("wait 0.4");
    auto page = LetterPage::of(game.dump());
    // A wrong screen becomes an ordinary string instead of a failure here, so a comparison of
    // whole routes still shows where the page was lost.
    if (!page) return "not a letter page";
    // Any big letter on the page decides for the letter view. The picture file is asked for only
    // when there is none.
    if (!page->bigLetters.empty()) return "letter " + page->centredLetter(g);
    return "picture " + page->pictureFile();
}

std::string centreTap(const PageGeometry& g) { return "tap " + point(0.5f * g.W, 0.5f * g.H); }

// A swipe from the centre: down, one step of `distance` to the left (< 0:
// to the right), up where it ended.
void swipe(GameSession& game, const PageGeometry& g, float distance) {
    const float x = 0.5f * g.W, y = 0.5f * g.H;
    // No wait follows the three commands, so a dump taken straight after swipe() still finds the
    // incoming page at the start of its slide.
    game.send("down " + point(x, y));
    game.send("move " + point(x - distance, y));
    game.send("up " + point(x - distance, y));
}

// The expected files come from the pack's own records, in the order itemsOf gives them. The prefix
// "picture " matches viewOf, so both can be compared directly.
std::vector<std::string> picturesOf(const std::string& letter) {
    std::vector<std::string> files;
    for (const json& item : itemsOf(FixturePack::packRecords(), "English", letter))
        files.push_back("picture " + item.value("Object Image", ""));
    return files;
}

} // namespace

TEST(LetterPageNavigation, CentreTapsAlternateTheLetterAndEachPictureThenGoOn) {
    const PageGeometry g = kTablet;
    TempDir data;
    GameSession game(sessionArgs(g, data));
    openLetter(game, 0);
    const auto pictures = picturesOf("A");
    ASSERT_GE(pictures.size(), 2u);
    // Both lists grow in step and are compared once at the end, so a failure prints the whole
    // route. With two pictures it reads: letter A, first picture, letter A, second picture, letter
    // B.
    std::vector<std::string> seen{viewOf(game, g)};
    std::vector<std::string> expected{"letter A"};
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Before the first picture the page already shows the letter, so the tap that returns to
        // it is needed only from the second picture on.
        if (i > 0) {
            game.send(centreTap(g));
            seen.push_back(viewOf(game, g));
            expected.push_back("letter A");
        }
        game.send(centreTap(g));
        seen.push_back(viewOf(game, g));
        expected.push_back(pictures[i]);
    }
    // A tap on the last picture goes to the next letter.
    game.send(centreTap(g));
    seen.push_back(viewOf(game, g));
    expected.push_back("letter B");
    EXPECT_EQ(seen, expected);
}

TEST(LetterPageNavigation, SwipesTurnForwardAndBackAndWrapRoundTheAlphabet) {
    const PageGeometry g = kTablet;
    TempDir data;
    GameSession game(sessionArgs(g, data));
    // Letters are opened by their index from 0, so 25 is Z in the English alphabet.
    openLetter(game, 25);
    const auto pictures = picturesOf("Z");
    // A drag of exactly the threshold does nothing, so one point more is needed to turn the page.
    const float swipeBy = g.swipeThreshold() + 1;
    // Left shows the next picture; past the last one the first letter comes in from the right.
    for (const std::string& picture : pictures) {
        swipe(game, g, swipeBy);
        EXPECT_EQ(viewOf(game, g), picture);
    }
    swipe(game, g, swipeBy);
    // Dumped before any time passes: the new letter still stands one page width right of the
    // centre, at 0.5 W + W = 1.5 W. Calling viewOf first would let it arrive.
    auto page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->bigLetter().value("text", ""), "A");
    EXPECT_NEAR(posX(page->bigLetter()), 1.5f * g.W, kNear) << "enters from the right";
    EXPECT_EQ(viewOf(game, g), "letter A");

    // Right on the first letter: the last letter, from the left, its pictures from the first on.
    swipe(game, g, -swipeBy);
    page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    // While the slide runs, the leaving A and the entering Z are both on the page, and bigLetter()
    // has to give the entering one. It starts at 0.5 W - W = -0.5 W.
    ASSERT_EQ(page->bigLetters.size(), 2u);
    EXPECT_EQ(page->bigLetter().value("text", ""), "Z");
    EXPECT_NEAR(posX(page->bigLetter()), -0.5f * g.W, kNear) << "enters from the left";
    EXPECT_EQ(viewOf(game, g), "letter Z");
    game.send(centreTap(g));
    EXPECT_EQ(viewOf(game, g), pictures.front());
    // Right on a picture goes to the previous letter, never to the previous picture.
    swipe(game, g, -swipeBy);
    EXPECT_EQ(viewOf(game, g), "letter Y");
    game.send(centreTap(g));
    EXPECT_EQ(viewOf(game, g), picturesOf("Y").front()) << "a letter entered backwards starts from its first picture";
}

TEST(LetterPageNavigation, TouchesThatAreNoTapOrSwipeDoNothing) {
    const PageGeometry g = kTablet;
    TempDir data;
    GameSession game(sessionArgs(g, data));
    openLetter(game, 0);
    const float x = 0.5f * g.W, y = 0.5f * g.H;
    // Only x leaves the centre area; y stays on the middle line, so the cases differ in nothing
    // but where the touch begins or ends.
    const float outsideX = g.centerLeft() - 10;
    // All cases share one session and none reopens the page. A touch that left something half done
    // would therefore also spoil the case after it.
    const struct {
        const char* name;
        std::vector<std::string> lines;
    } cases[] = {
        {"a drag of exactly the threshold",
         {"down " + point(x, y), "move " + point(x - g.swipeThreshold(), y), "up " + point(x - g.swipeThreshold(), y)}},
        {"a touch begun outside the centre and moved across it",
         {"down " + point(outsideX, y), "move " + point(x, y), "move " + point(x - 200, y), "up " + point(x, y)}},
        {"a tap lifted outside the centre", {"down " + point(x, y), "up " + point(outsideX, y)}},
        {"a cancelled touch", {"down " + point(x, y), "cancel " + point(x, y)}},
        {"a touch under which the app went to the background",
         {"down " + point(x, y), "background", "foreground", "up " + point(x, y)}},
    };
    // Reading the trace drops the sound of opening the letter, so the silence checked below
    // belongs to the touches alone.
    game.trace();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& line : c.lines) game.send(line);
        EXPECT_EQ(viewOf(game, g), "letter A");
        // The view alone would not reveal a letter that was merely played again. viewOf has
        // already let 0.4 s pass, so a sound that starts slightly late is caught too.
        EXPECT_TRUE(playedSounds(game.trace()).empty());
    }
    // The next touch is handled as usual.
    game.send(centreTap(g));
    EXPECT_EQ(viewOf(game, g), picturesOf("A").front());
    // A drag just past the threshold turns the page.
    swipe(game, g, -(g.swipeThreshold() + 0.5f));
    // Dragging right on a picture goes to the previous letter, and before A the alphabet wraps
    // round to Z.
    EXPECT_EQ(viewOf(game, g), "letter Z");
}

TEST(LetterPageNavigation, ButtonsAndThumbnailsAreNeverATap) {
    const PageGeometry g = kTablet;
    TempDir data;
    GameSession game(sessionArgs(g, data));
    openLetter(game, 1);
    const auto pictures = picturesOf("B");
    ASSERT_GE(pictures.size(), 3u);
    // The third thumbnail shows the third picture at once.
    auto page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    game.send("tap " + visibleCentreOf(page->thumbnails[2], page->strip));
    EXPECT_EQ(viewOf(game, g), pictures[2]);
    page = LetterPage::of(game.dump());
    // The frame's position counts from the start of the strip's content, so index 2 lies two
    // thumbnails and two gaps along.
    EXPECT_NEAR(posX(page->selectionFrame), 2 * (boxW(page->thumbnails[0]) + g.itemGap()), kNear);
    // Next shows the following picture, previous the previous letter.
    game.send("tap " + centreOf(page->buttons.at(3)));
    EXPECT_EQ(viewOf(game, g), pictures[3]);
    page = LetterPage::of(game.dump());
    game.send("tap " + centreOf(page->buttons.at(2)));
    EXPECT_EQ(viewOf(game, g), "letter A");
    // The sound button replays; the page stays.
    page = LetterPage::of(game.dump());
    game.send("tap " + centreOf(page->buttons.at(1)));
    EXPECT_EQ(viewOf(game, g), "letter A");
}

TEST(LetterPageNavigation, HomeGoesToTheGridAndTheBackKeyOnlyWarns) {
    const PageGeometry g = kTablet;
    TempDir data;
    GameSession game(sessionArgs(g, data));
    openLetter(game, 3);
    // Clears the events of opening the letter, so the counts below cover the back key only.
    game.trace();
    game.send("back");
    game.send("frames 2");
    int boxes = 0, scenes = 0;
    for (const json& e : game.trace()) {
        if (e.value("kind", "") == "messageBox") ++boxes;
        if (e.value("kind", "") == "scene") ++scenes;
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(scenes, 0);
    EXPECT_EQ(viewOf(game, g), "letter D");

    auto page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    game.send("tap " + centreOf(page->buttons.at(0)));
    game.send("frames 2");
    EXPECT_EQ(screenOf(game.dump()), "ZuAlphabetScene");
}

TEST(LetterPageNavigation, TheSameLetterKeepsItsStripAndItsOffsetAndANewLetterGetsANewOne) {
    const PageGeometry g = kTablet;
    TempDir data;
    GameSession game(sessionArgs(g, data));
    openLetter(game, 0);
    auto page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    ASSERT_GE(page->thumbnails.size(), 4u) << "a strip that scrolls";
    // Drag the strip 100 points to the left.
    const float x = posX(page->strip) + 0.5f * boxW(page->strip), y = posY(page->strip) + 0.5f * g.itemHeight();
    game.send("down " + point(x, y));
    // The drag is made of four moves, to 25, 50, 75 and 100 points left. The finger is then lifted
    // where the last one ended, which adds no further distance.
    for (int step = 1; step <= 4; ++step) game.send("move " + point(x - 25.0f * static_cast<float>(step), y));
    game.send("up " + point(x - 100, y));
    page = LetterPage::of(game.dump());
    const float dragged = page->strip["offset"][0].get<float>();
    // The strip stops when its content's right end meets the right edge of the view, which is 0.75
    // W wide. With a view of 600 and content of 650 it stops at -50; with content of 900 it
    // follows the whole drag to -100.
    EXPECT_NEAR(dragged, std::max(-100.0f, 0.75f * g.W - page->strip["contentSize"][0].get<float>()), kNear);
    // An offset of 0 would make the later check of the kept strip pass for a new strip as well.
    ASSERT_LT(dragged, 0);
    EXPECT_EQ(viewOf(game, g), "letter A") << "a drag on the strip is no tap";

    // The first picture and back to the letter: the same strip, still scrolled.
    game.send(centreTap(g));
    EXPECT_EQ(viewOf(game, g), picturesOf("A").front());
    game.send(centreTap(g));
    EXPECT_EQ(viewOf(game, g), "letter A");
    page = LetterPage::of(game.dump());
    EXPECT_NEAR(page->strip["offset"][0].get<float>(), dragged, kNear);
    // The default is the value that fails, so a dump without the field is no pass. The check for
    // the hidden frame further down uses true for the same reason.
    EXPECT_TRUE(page->selectionFrame.value("visible", false)) << "the strip was kept, frame and all";

    // Another letter: a new strip from its start.
    game.send("tap " + centreOf(page->buttons.at(2)));
    EXPECT_EQ(viewOf(game, g), "letter Z");
    page = LetterPage::of(game.dump());
    EXPECT_NEAR(page->strip["offset"][0].get<float>(), 0, kNear);
    EXPECT_FALSE(page->selectionFrame.value("visible", true));
}

TEST(LetterPageNavigation, ThumbnailsPastTheViewJumpTheStripToKeepTwoOnTheirLeft) {
    const PageGeometry g = kTablet;
    TempDir data;
    GameSession game(sessionArgs(g, data));
    openLetter(game, 0);
    auto page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    const size_t count = page->thumbnails.size();
    ASSERT_EQ(count, 5u) << "a letter of five pictures";
    const float span = boxW(page->thumbnails[0]) + g.itemGap(), view = 0.75f * g.W;
    // Carried from picture to picture: once the strip has jumped, it stays there until a later
    // thumbnail passes the view.
    float offset = 0;
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        game.send("tap " + centreOf(page->buttons.at(3)));
        // A single frame is all the strip gets, so it has to jump; a gradual scroll would still be
        // on its way.
        game.send("frames 1");
        page = LetterPage::of(game.dump());
        ASSERT_TRUE(page);
        // With a span of 200 and a view of 600, pictures 0 to 2 leave the strip alone, as 3 * 200
        // is not more than 600. Picture 3 moves it to -200 and picture 4 to -400, each with two
        // thumbnails to its left.
        if (static_cast<float>(i + 1) * span > view) offset = -(static_cast<float>(i) - 2) * span;
        EXPECT_NEAR(page->strip["offset"][0].get<float>(), offset, kNear);
        EXPECT_NEAR(posX(page->selectionFrame), static_cast<float>(i) * span, kNear);
    }
    // Without a jump the loop would only have compared zeros.
    EXPECT_LT(offset, 0) << "the strip jumped";
}

TEST(LetterPageNavigation, TheNinthPictureBringsTheSeventhToNinthToTheStripsLeftEnd) {
    json records = json::array();
    // Nine items share two image files, so the file cannot tell which picture is shown. The
    // numbered names can, through the caption.
    const char* images[] = {"apple.png", "ball.png"};
    for (int i = 0; i < 9; ++i)
        records.push_back(fixtureItem("English", "A", i + 1, "Apple " + std::to_string(i + 1), images[i % 2]));
    FixturePack pack(records);
    const PageGeometry g = kTablet;
    TempDir data;
    GameSession game(sessionArgs(g, data, pack.args()));
    openLetter(game, 0);
    auto page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->thumbnails.size(), 9u);
    // The first tap leaves the letter for picture 1 and the ninth reaches picture 9. Nothing waits
    // in between, so each tap must count even while a slide runs.
    for (int i = 0; i < 9; ++i) game.send("tap " + centreOf(page->buttons.at(3)));
    game.send("frames 1");
    page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->captionParts.at(1).value("text", ""), "pple 9");
    const float span = boxW(page->thumbnails[0]) + g.itemGap();
    // Index 8 keeps two thumbnails on its left, so the offset is -(8 - 2) = -6 spans.
    EXPECT_NEAR(page->strip["offset"][0].get<float>(), -6 * span, kNear);
    // The seventh thumbnail now starts at the strip's left edge.
    EXPECT_NEAR(boxX(page->thumbnails[6]), posX(page->strip), kNear);
    EXPECT_NEAR(boxX(page->selectionFrame), boxX(page->thumbnails[8]), kNear);
}

TEST(LetterPageNavigation, ALetterWithoutItemsPlaysItsOwnSoundShowsAnEmptyStripAndMovesOn) {
    // Car stands before Cat in the records but has the later priority, and it names a different
    // recording. Taking the first record instead of the first by priority would play the wrong
    // file.
    json car = fixtureItem("English", "C", 2, "Car", "car.png");
    car["English Letter Pro"] = "C_not_first_en";
    json records = json::array({fixtureItem("English", "A", 1, "Apple", "apple.png"), car,
                                fixtureItem("English", "C", 1, "Cat", "cat.png")});
    FixturePack pack(records);
    const PageGeometry g = kTablet;
    TempDir data;
    GameSession game(sessionArgs(g, data, pack.args()));
    openLetter(game, 1);
    const auto sounds = playedSounds(game.trace());
    ASSERT_FALSE(sounds.empty());
    // No record names a recording for B, so the path has to be built from the letter itself.
    EXPECT_EQ(sounds.back().path, "sound/English Audio/Alphabets Pro Audio/Alphabet Audio/B_en.ogg");
    auto page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->bigLetter().value("text", ""), "B");
    EXPECT_TRUE(page->thumbnails.empty());
    EXPECT_NEAR(page->strip["contentSize"][0].get<float>(), 0, kNear);
    // With no thumbnails there is no frame at all, unlike a letter with items, whose frame exists
    // but is hidden.
    EXPECT_TRUE(page->selectionFrame.is_null());
    // With no picture to show, one tap on the letter goes straight to the next letter.
    game.send(centreTap(g));
    EXPECT_EQ(viewOf(game, g), "letter C");
    // The recording its first item by priority names.
    EXPECT_EQ(playedSounds(game.trace()).back().path, "sound/English Audio/Alphabets Pro Audio/Alphabet Audio/C_en.ogg");
}
