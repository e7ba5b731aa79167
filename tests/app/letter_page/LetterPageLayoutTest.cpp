// The letter page's layout as the headless program shows it, on a tablet and
// on a phone: every place and size computed from the page's formulas.
#include "LetterPage.h"
#include "tests/app/support/AppTestSupport.h"
#include "tests/app/support/FixturePack.h"
#include "tests/app/support/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kNear = 0.05f;

struct Colour {
    int r, g, b;
};
// Letter colours by index, repeating every six letters.
const Colour kLetterColours[] = {{255, 0, 0}, {255, 0, 255}, {0, 0, 255}, {255, 0, 0}, {0, 0, 255}, {255, 0, 255}};

// The three numbers in braces build a JSON array, so the node's colour must be an array of exactly
// these values, with no tolerance.
void expectColour(const json& node, Colour c) {
    EXPECT_EQ(node["color"], (json{c.r, c.g, c.b}));
}

std::vector<std::string> sessionArgs(const PageGeometry& g, const TempDir& data, const std::string& language = "en") {
    std::vector<std::string> args = g.args();
    args.insert(args.end(), {"--data-dir", data.path().string(), "--device-language", language, "--seed", "1"});
    return args;
}

// Buttons k x H high, m x their size in from their corners, the top ones
// below the strip; the pencil (4) in the right-hand column, halfway between
// the top and the bottom ones.
void expectButtons(const LetterPage& page, const PageGeometry& g, bool slideshow) {
    const std::vector<int> tags = slideshow ? std::vector<int>{0, 4} : std::vector<int>{0, 1, 2, 3, 4};
    // The equal count together with the presence of each listed tag proves that the page has these
    // buttons and no others.
    ASSERT_EQ(page.buttons.size(), tags.size());
    for (int tag : tags) {
        SCOPED_TRACE("button " + std::to_string(tag));
        ASSERT_TRUE(page.buttons.count(tag));
        const json& b = page.buttons.at(tag);
        const float sw = boxW(b), sh = boxH(b), m = g.buttonInset();
        EXPECT_NEAR(sh, g.buttonHeight(), kNear);
        const bool left = tag == 0 || tag == 2, top = tag == 0 || tag == 1;
        // The inset is measured to the button's centre, in multiples of its own size. On the
        // tablet a button is 0.11 x 800 = 88 high, so the bottom centres lie at y 88 and the top
        // ones at 800 - 200 - 88 = 512. On the phone 81 x 0.75 gives 60.75 from the bottom. Tag 4
        // counts as neither left nor top, which puts it in the right-hand column.
        EXPECT_NEAR(posX(b), left ? m * sw : g.W - m * sw, kNear);
        if (tag == 4) {
            // Half of the height left below the strip: 300 on the tablet, 270 on the phone, which
            // has no strip.
            EXPECT_NEAR(posY(b), 0.5f * (g.H - g.stripHeight()), kNear);
        } else {
            EXPECT_NEAR(posY(b), top ? g.H - g.stripHeight() - m * sh : m * sh, kNear);
        }
    }
}

void expectBigLetter(const LetterPage& page, const PageGeometry& g, const std::string& text, int index) {
    // Exactly one big letter means that any slide is over, so this holds only on a page at rest
    // and before a picture replaces the letter.
    ASSERT_EQ(page.bigLetters.size(), 1u);
    const json& letter = page.bigLetter();
    EXPECT_EQ(letter.value("text", ""), text);
    EXPECT_NEAR(posX(letter), 0.5f * g.W, kNear);
    EXPECT_NEAR(posY(letter), 0.5f * g.H, kNear);
    // The letter is higher than the space below the strip: 1.2 x 600 = 720 on the tablet, and 1.2
    // x 540 = 648 on the phone.
    EXPECT_NEAR(boxH(letter), 1.2f * (g.H - g.stripHeight()), kNear);
    expectColour(letter, kLetterColours[index % 6]);
}

// Caption: two labels f x H high in a node at ((W - width) / 2, y), the rest
// at 0.85 of the first's width, outlines beneath, the bar behind them.
void expectCaption(const LetterPage& page, const PageGeometry& g, const std::string& first, const std::string& rest,
                   int letterIndex, float captionY) {
    ASSERT_FALSE(page.caption.is_null());
    ASSERT_EQ(page.captionParts.size(), 2u);
    const json& a = page.captionParts[0];
    const json& b = page.captionParts[1];
    EXPECT_EQ(a.value("text", ""), first);
    EXPECT_EQ(b.value("text", ""), rest);
    const float f = g.captionFraction();
    EXPECT_NEAR(boxH(a), f * g.H, kNear);
    EXPECT_NEAR(boxH(b), f * g.H, kNear);
    // The box must agree with the label's own size times its scale, so that widths taken from
    // boxes below are the scaled ones.
    EXPECT_NEAR(a["size"][0].get<float>() * a["scale"][0].get<float>(), boxW(a), kNear);
    EXPECT_NEAR(posX(b), 0.85f * boxW(a), kNear);
    expectColour(a, kLetterColours[letterIndex % 6]);
    expectColour(b, {0, 30, 255});
    // The full widths are added although the second label starts at 0.85 of the first. With labels
    // 100 and 300 wide the sum is 400, while the second is placed at 85. Centring and the bar both
    // use this sum.
    const float width = boxW(a) + boxW(b);
    EXPECT_NEAR(posX(page.caption), (g.W - width) * 0.5f, kNear);
    EXPECT_NEAR(posY(page.caption), g.H * captionY, kNear);

    // Drawing order: bar, outline, first, outline, rest.
    const json& parts = page.caption["children"];
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[0].value("image", ""), "textures/pixel1x1.png");
    EXPECT_EQ(parts[1].value("type", ""), "RenderTexture");
    EXPECT_EQ(parts[3].value("type", ""), "RenderTexture");
    const json& bar = parts[0];
    EXPECT_NEAR(boxH(bar), 0.16f * g.H, kNear);
    // On the tablet the bar is 128 high and its centre lies at -14.08, slightly below the caption
    // node's own origin.
    EXPECT_NEAR(posY(bar), -0.11f * 0.16f * g.H, kNear);
    EXPECT_NEAR(posX(bar), 0.5f * width, kNear);
    EXPECT_NEAR(boxW(bar), width + 0.1f * g.W, kNear);
    EXPECT_EQ(bar.value("opacity", 0), 122);
    // Each outline reaches 0.04 x the label's height round it.
    for (int i : {0, 1}) {
        const json& label = page.captionParts[static_cast<size_t>(i)];
        // With the bar at 0, the outlines stand at 1 and 3, each directly before its label so that
        // it is drawn beneath it.
        const json& outline = parts[static_cast<size_t>(1 + 2 * i)];
        // A label 140 high gets a margin of 5.6 on each side, so its outline is 11.2 wider,
        // rounded down to whole pixels. That rounding is why the next two checks allow more than
        // kNear.
        const float s = 0.04f * boxH(label);
        EXPECT_NEAR(boxW(outline), std::floor(boxW(label) + 2 * s), 1.0f);
        EXPECT_NEAR(boxX(outline) + 0.5f * boxW(outline), boxX(label) + 0.5f * boxW(label), 0.5f);
    }
}

} // namespace

TEST(LetterPageLayout, TabletPlacesButtonsLettersStripPictureAndCaptionByTheFormulas) {
    const PageGeometry g = kTablet;
    TempDir data;
    GameSession game(sessionArgs(g, data));
    openLetter(game, 0);
    // The test reads the page twice: first with the big letter at rest, then again after a tap has
    // brought the first picture. The strip's selection frame and the picture fields differ between
    // the two.
    auto page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);

    expectButtons(*page, g, false);
    expectBigLetter(*page, g, "A", 0);
    // The small letter sits at the strip's left end, 1.2 x the strip high.
    EXPECT_EQ(page->smallLetter.value("text", ""), "A");
    EXPECT_TRUE(page->smallLetter.value("visible", false));
    EXPECT_NEAR(posX(page->smallLetter), 0.11f * g.W, kNear);
    EXPECT_NEAR(posY(page->smallLetter), g.H - 0.5f * g.stripHeight(), kNear);
    EXPECT_NEAR(boxH(page->smallLetter), 1.2f * g.stripHeight(), kNear);
    expectColour(page->smallLetter, kLetterColours[0]);

    // The strip: 0.75 W wide at (0.22 W, its formula), thumbnails itemHeight
    // high side by side with itemGap between them, by priority.
    ASSERT_FALSE(page->strip.is_null());
    EXPECT_NEAR(posX(page->strip), 0.22f * g.W, kNear);
    EXPECT_NEAR(posY(page->strip), g.stripY(), kNear);
    EXPECT_NEAR(boxW(page->strip), 0.75f * g.W, kNear);
    EXPECT_NEAR(boxH(page->strip), g.itemHeight(), kNear);
    const auto expected = itemsOf(FixturePack::packRecords(), "English", "A");
    // Equal sizes are required before the loop, since it uses one index for both lists.
    ASSERT_EQ(page->thumbnails.size(), expected.size());
    // Left edge of the next thumbnail within the strip's content. If the first is 200 wide, its
    // centre is at 100 and the next one starts at 200 + 12.8 = 212.8.
    float offset = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("thumbnail " + std::to_string(i));
        const json& t = page->thumbnails[i];
        EXPECT_EQ(t.value("tag", -1), static_cast<int>(i));
        EXPECT_EQ(t["children"][0].value("image", ""), "textures/itemsImages/" + expected[i].value("Object Image", ""));
        EXPECT_NEAR(boxH(t), g.itemHeight(), kNear);
        EXPECT_NEAR(posX(t), offset + 0.5f * boxW(t), kNear);
        EXPECT_NEAR(posY(t), 0.5f * g.itemHeight(), kNear);
        // A grey frame 0.02 x the picture's height inside each thumbnail.
        ASSERT_EQ(t["children"][0]["children"].size(), 4u);
        EXPECT_EQ(t["children"][0]["children"][0]["color"], (json{125, 125, 125}));
        EXPECT_NEAR(boxH(t["children"][0]["children"][0]), 0.02f * g.itemHeight(), kNear);
        offset += boxW(t) + g.itemGap();
    }
    // The gap is added after the last thumbnail too, so the content is expected to end with one
    // gap of empty space.
    EXPECT_NEAR(page->strip["contentSize"][0].get<float>(), offset, kNear);
    ASSERT_FALSE(page->selectionFrame.is_null());
    // The second argument of value() is what a missing key yields. Checks for hidden pass true and
    // checks for visible pass false, so a dump without the key fails either way.
    EXPECT_FALSE(page->selectionFrame.value("visible", true));

    // The first picture: the shadow as high as the strip's y, the picture
    // 0.89 of it, both centred; the selection on the first thumbnail.
    game.send("tap " + point(0.5f * g.W, 0.5f * g.H));
    game.send("wait 0.4");
    page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->bigLetters.empty()) << "the letter has left";
    EXPECT_NEAR(posY(page->pictureArea), 0, kNear);
    ASSERT_FALSE(page->shadow.is_null());
    // For the tablet this is 800 - 10 - 180 = 610: half the strip's spare height lies above the
    // thumbnails. The shadow is thus 610 high and the picture 0.89 x 610 = 542.9, both centred at
    // y 305.
    const float c = g.stripY();
    EXPECT_NEAR(boxH(page->shadow), c, kNear);
    EXPECT_NEAR(posX(page->shadow), 0.5f * g.W, kNear);
    EXPECT_NEAR(posY(page->shadow), 0.5f * c, kNear);
    ASSERT_EQ(page->pictures.size(), 1u);
    EXPECT_EQ(page->pictureFile(), expected[0].value("Object Image", ""));
    EXPECT_NEAR(boxH(page->picture()), 0.89f * c, kNear);
    EXPECT_NEAR(posX(page->picture()), 0.5f * g.W, kNear);
    EXPECT_NEAR(posY(page->picture()), 0.5f * c, kNear);
    EXPECT_TRUE(page->selectionFrame.value("visible", false));
    // The frame is placed by its left edge, while the thumbnails above are placed by their
    // centres, so 0 here means the start of the first thumbnail.
    EXPECT_NEAR(posX(page->selectionFrame), 0, kNear);
    EXPECT_NEAR(boxW(page->selectionFrame), boxW(page->thumbnails[0]), kNear);
    // Four green bars 0.05 x itemHeight thick inside the frame.
    ASSERT_EQ(page->selectionFrame["children"].size(), 4u);
    for (const json& bar : page->selectionFrame["children"]) {
        EXPECT_EQ(bar["color"], (json{0, 255, 0}));
        // Two kinds of bar share this check: the smaller side is the thickness whether a bar lies
        // flat or stands upright. It is 0.05 x 180 = 9.
        EXPECT_NEAR(std::min(boxW(bar), boxH(bar)), 0.05f * g.itemHeight(), kNear);
    }
    // substr(1) drops one byte, which is the whole first character as long as the name begins with
    // an ASCII letter, as under A.
    expectCaption(*page, g, "A", expected[0].value("English Object Name", "").substr(1), 0, 0.085f);
    EXPECT_TRUE(page->smallLetter.value("visible", false));
}

TEST(LetterPageLayout, PhoneHasNoStripAndShowsItsSmallLetterOnlyWithAPicture) {
    const PageGeometry g = kPhone;
    TempDir data;
    GameSession game(sessionArgs(g, data));
    openLetter(game, 1);
    auto page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);

    expectButtons(*page, g, false);
    expectBigLetter(*page, g, "B", 1);
    EXPECT_TRUE(page->strip.is_null());
    // Left-aligned at the left edge, half the window high, hidden for now.
    EXPECT_EQ(page->smallLetter["anchor"], (json{0.0, 0.5}));
    EXPECT_NEAR(posX(page->smallLetter), 0.03f * g.W, kNear);
    EXPECT_NEAR(posY(page->smallLetter), 0.52f * g.H, kNear);
    EXPECT_NEAR(boxH(page->smallLetter), 0.5f * g.H, kNear);
    EXPECT_FALSE(page->smallLetter.value("visible", true));

    game.send("tap " + point(0.5f * g.W, 0.5f * g.H));
    game.send("wait 0.4");
    page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->smallLetter.value("visible", false));
    // The picture is 0.75 of the window high and stands on its bottom edge,
    // framed in grey; the shadow is there but hidden.
    ASSERT_FALSE(page->shadow.is_null());
    EXPECT_FALSE(page->shadow.value("visible", true));
    ASSERT_EQ(page->pictures.size(), 1u);
    const json& picture = page->picture();
    EXPECT_NEAR(boxH(picture), 0.75f * g.H, kNear);
    EXPECT_NEAR(posX(picture), 0.5f * g.W, kNear);
    // The picture is 405 high and its centre lies at 202.5, exactly half of that, so its lower
    // edge is at 0.
    EXPECT_NEAR(posY(picture), 0.375f * g.H, kNear);
    ASSERT_EQ(picture["children"].size(), 4u);
    const float ownHeight = picture["size"][1].get<float>();
    const float shown = 0.75f * g.H;
    // The bar's thickness is set in the picture's own units and then scaled along with the picture
    // by shown / ownHeight. For an image 810 high the scale is 0.5, so 0.01 x 405 = 4.05 shows as
    // 2.025.
    EXPECT_NEAR(picture["children"][0]["box"][3].get<float>(), 0.01f * shown * shown / ownHeight, kNear);
    const auto expected = itemsOf(FixturePack::packRecords(), "English", "B");
    ASSERT_FALSE(expected.empty());
    expectCaption(*page, g, "B", expected[0].value("English Object Name", "").substr(1), 1, 0.125f);
}

TEST(LetterPageLayout, OnAPhoneThePictureStandsClearOfTheSmallLetterAndTheButtons) {
    const PageGeometry g = kPhone;
    // B, and W, the widest letter.
    for (int index : {1, 22}) {
        SCOPED_TRACE(index);
        TempDir data;
        GameSession game(sessionArgs(g, data));
        openLetter(game, index);
        // The small letter stays hidden on a phone until a picture is shown, so the boxes are
        // compared after this tap.
        game.send("tap " + point(0.5f * g.W, 0.5f * g.H));
        game.send("wait 0.4");
        const auto page = LetterPage::of(game.dump());
        ASSERT_TRUE(page);
        const Box picture = boxOf(page->picture());
        EXPECT_FALSE(picture.overlaps(boxOf(page->smallLetter))) << page->smallLetter.value("text", "");
        for (const auto& [tag, button] : page->buttons) {
            EXPECT_FALSE(picture.overlaps(boxOf(button))) << "button " << tag;
        }
    }
}

TEST(LetterPageLayout, TheStripShowsAnArrowAtEachEndWhereMoreThumbnailsLie) {
    const PageGeometry g = kTablet;
    // Its two signs, left then right: (visible left, visible right).
    auto signs = [](const LetterPage& page) {
        // Yields the hint node's children, or an empty array when the page has no such node, so
        // that the size check fails before anything is indexed.
        for (const json& child : page.root["children"]) {
            if (child.value("type", "") == "ZuStripHint") return child["children"];
        }
        return json::array();
    };
    TempDir data;
    GameSession game(sessionArgs(g, data));
    openLetter(game, 1); // B: five thumbnails, wider than the strip
    auto page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    json shown = signs(*page);
    ASSERT_EQ(shown.size(), 2u);
    // The width and height come from the layout formulas and the corner from the dump, giving the
    // window through which the thumbnails are seen.
    const Box strip{boxX(page->strip), boxY(page->strip), 0.75f * g.W, g.itemHeight()};
    const Box left = boxOf(shown[0]), right = boxOf(shown[1]);
    EXPECT_NEAR(left.x, strip.x, kNear);
    EXPECT_NEAR(right.right(), strip.right(), kNear);
    EXPECT_NEAR(left.h, g.itemHeight(), kNear);
    EXPECT_NEAR(right.h, g.itemHeight(), kNear);
    EXPECT_FALSE(shown[0].value("visible", true)) << "nothing lies before the first thumbnail";
    EXPECT_TRUE(shown[1].value("visible", false)) << "more thumbnails lie past the right end";

    // Dragged to its end, the strip shows the left sign only.
    const float x0 = boxX(page->strip), width = 0.75f * g.W, y = boxY(page->strip) + 0.5f * g.itemHeight();
    // The finger goes from 0.9 to 0.1 of the strip's width, 768 of its 960 units, in ten moves of
    // 0.08 with a frame after each, so that the game sees a drag and not a jump. The loop's bound
    // is 0.09 rather than 0.1 so that rounding in the repeated subtraction cannot lose the last
    // move.
    game.send("down " + point(x0 + 0.9f * width, y));
    for (float at = 0.82f; at > 0.09f; at -= 0.08f) game.send("move " + point(x0 + at * width, y) + "\nframes 1");
    game.send("up " + point(x0 + 0.1f * width, y));
    game.send("wait 1.5");
    page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    shown = signs(*page);
    ASSERT_EQ(shown.size(), 2u);
    // The offset falls below zero as the content moves left. Checking it separately tells a strip
    // that did not scroll from one whose signs are wrong.
    EXPECT_LT(page->strip["offset"][0].get<float>(), -1.0f) << "the drag scrolled the strip";
    EXPECT_TRUE(shown[0].value("visible", false));
    EXPECT_FALSE(shown[1].value("visible", true));
    EXPECT_EQ(game.finish().exitCode, 0);

    // Three thumbnails fit: no sign at all.
    TempDir other;
    // A second session with its own data directory, so nothing the first one stored can affect it.
    // From here page and shown describe this session.
    GameSession fits(sessionArgs(g, other));
    openLetter(fits, 23); // X
    page = LetterPage::of(fits.dump());
    ASSERT_TRUE(page);
    // Confirms the premise first: with another number of thumbnails in the pack, the hidden signs
    // would prove nothing about a strip that fits.
    ASSERT_EQ(page->thumbnails.size(), 3u);
    shown = signs(*page);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[0].value("visible", true));
    EXPECT_FALSE(shown[1].value("visible", true));
}

TEST(LetterPageLayout, SlideshowPageHasOnlyTheHomeButton) {
    for (const PageGeometry& g : {kTablet, kPhone}) {
        SCOPED_TRACE(g.tablet ? "tablet" : "phone");
        TempDir data;
        writeSettings(data, {{"slideshow", true}});
        GameSession game(sessionArgs(g, data));
        openLetter(game, 2);
        auto page = LetterPage::of(game.dump());
        ASSERT_TRUE(page);
        // With slideshow set, the expected buttons are tags 0 and 4; the page must lack 1, 2 and
        // 3.
        expectButtons(*page, g, true);
        expectBigLetter(*page, g, "C", 2);
    }
}

TEST(LetterPageLayout, MissingPicturesAreLeftOutAndThePageIsLaidOutAsIfTheyWereThere) {
    json records = json::array({fixtureItem("English", "A", 1, "Apple", "apple.png"),
                                fixtureItem("English", "A", 2, "Ant", "no-such-picture.png"),
                                fixtureItem("English", "A", 3, "Airplane", "airplane.png")});
    // The second argument names the textures this page has to do without: the checks below expect
    // no shadow, no bars in the frames and no bar behind the caption.
    FixturePack pack(records, {"textures/shadow.png", "textures/pixel.png", "textures/pixel1x1.png"});
    const PageGeometry g = kTablet;
    TempDir data;
    std::vector<std::string> a = sessionArgs(g, data);
    // Takes just the second element of pack.args() and passes it as the value of --assets, next to
    // the usual session options.
    a.insert(a.end(), {"--assets", pack.args()[1]});
    GameSession game(a);
    openLetter(game, 0);
    auto page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    // Two thumbnails side by side, still telling their items apart; frames without bars.
    ASSERT_EQ(page->thumbnails.size(), 2u);
    // The tag is the item's place in the catalogue order, not in the strip. Ant, item 1, has no
    // thumbnail, so Airplane comes second and still carries tag 2.
    EXPECT_EQ(page->thumbnails[1].value("tag", -1), 2);
    EXPECT_NEAR(boxX(page->thumbnails[1]), boxX(page->thumbnails[0]) + boxW(page->thumbnails[0]) + g.itemGap(), kNear);
    EXPECT_TRUE(page->thumbnails[0]["children"][0]["children"].empty());

    // The item without an image keeps its turn: next stops on it and shows its caption, while the
    // page has no picture and pictureFile() returns an empty string.
    const char* shown[] = {"apple.png", "", "airplane.png"};
    for (const char* file : shown) {
        SCOPED_TRACE(file);
        game.send("tap " + centreOf(page->buttons.at(3)));
        // Reading sooner would still find the earlier picture in the list, and on Ant's turn
        // pictureFile() would then answer "apple.png".
        game.send("wait 1.1"); // the one before stays a second
        page = LetterPage::of(game.dump());
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->shadow.is_null());
        EXPECT_EQ(page->pictureFile(), file);
        if (*file) {
            EXPECT_NEAR(boxH(page->picture()), 0.89f * g.stripY(), kNear) << "sized by the shadow it lacks";
        }
        ASSERT_EQ(page->captionParts.size(), 2u) << "the caption without its bar";
        // One less than the usual five: two outlines and two labels remain.
        EXPECT_EQ(page->caption["children"].size(), 4u);
    }
    EXPECT_EQ(game.finish().exitCode, 0);
}
