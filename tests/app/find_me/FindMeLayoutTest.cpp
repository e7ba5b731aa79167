// The monkey's game laid out on a tablet and a phone: the background, the
// apples on their strings, the letter card at the bottom over everything, the
// home and restart buttons, the score board and the monkey in its tree. Every
// place is worked out from the layout's fractions, not copied from a run.
#include "FindMe.h"
#include "tests/app/support/AppTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace findme;

// The field must exist and be an array longer than i: operator[] on a const json does not report a
// missing key. That is why the test asserts is_object() on a part before it measures it.
float at(const json& node, const char* field, int i) { return node[field][i].get<float>(); }

// The child of a node whose image ends so, or null.
const json* imageIn(const json& node, const std::string& file) {
    return findNode(node, [&file](const json& n) {
        const std::string image = n.value("image", "");
        // A match on the end of the path: "textures/gui/home.png" has 21 characters and "home.png"
        // 8, so the comparison starts at 13. The size test must come first, since the unsigned
        // difference would wrap round for a shorter image and compare() would throw.
        return image.size() >= file.size() && image.compare(image.size() - file.size(), file.size(), file) == 0;
    });
}

// Positions are held to a thousandth of a unit. Scales get a tighter 1e-6 because their error is
// multiplied by the picture's size: 1e-6 over 1000 units is already 0.001.
constexpr float kNear = 1e-3f;

// Each case opens one game from the menu, takes a single dump 0.2 s in and compares it with the
// layout. Nothing has been pressed and the prompt has not begun by then, so the apples hang at
// their points, the score is 0 and the monkey still sits.
TEST(FindMeLayout, EveryPartTakesItsExactMeasuresOnTabletAndPhone) {
    struct Case {
        const char* name;
        Layout g;
        Language language;
    };
    const Case cases[] = {{"English on a tablet", kTablet, kEnglish},
                          {"English on a phone", kPhone, kEnglish},
                          {"Spanish on a phone", kPhone, kSpanish}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Layout& g = c.g;
        const float W = g.W, H = g.H;
        // The predicate accepts whatever it is shown, so the seed only has to lead to the monkey's
        // game. The 0.2 s are the same as the wait below, so the seed is judged at the moment that
        // is measured.
        const auto seed = monkeySeedWhere(c.language, g, 0.2, [](const Game&, const json&) { return true; });
        ASSERT_TRUE(seed);
        // Declared before the session so that it is destroyed after it, and new for each case, so
        // no score carries over into the "0" expected on the board.
        TempDir data;
        GameSession session(options(data, c.language, g, *seed));
        openFromMenu(session);
        session.send("wait 0.2");
        const auto game = Game::of(session.dump());
        ASSERT_TRUE(game);
        ASSERT_EQ(game->type, kMonkey);

        // The background: scaled to the window's height, its right edge on the window's.
        ASSERT_TRUE(game->background.is_object());
        const json& bg = game->background;
        // Only the height decides the scale: a picture 1024 high in a window of 768 gives 0.75.
        // With the right edge fixed at W, any difference in width shows at the left.
        EXPECT_NEAR(at(bg, "scale", 0), H / at(bg, "size", 1), 1e-6);
        EXPECT_NEAR(at(bg, "anchor", 0), 1.0f, 1e-6);
        EXPECT_NEAR(at(bg, "pos", 0), W, kNear);
        EXPECT_NEAR(at(bg, "pos", 1), 0.5f * H, kNear);

        // Apples at their points, the letter above the apple's centre, the outline under it.
        ASSERT_EQ(game->apples.size(), 5u);
        ASSERT_EQ(game->strings.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const json& item = game->apples.at(i);
            EXPECT_NEAR(at(item, "pos", 0), g.answerX(i), kNear);
            EXPECT_NEAR(at(item, "pos", 1), g.answerY(), kNear);
            // An item holds one container, and its three children lie in drawing order: the apple,
            // the outline, then the letter. A changed order would put the outline over the letter.
            const json& container = item["children"].at(0);
            ASSERT_EQ(container["children"].size(), 3u);
            const json& apple = container["children"][0];
            const json& outline = container["children"][1];
            const json& label = container["children"][2];
            EXPECT_EQ(apple.value("image", ""), "textures/findAlphabet/monkey/apple.png");
            EXPECT_EQ(outline.value("type", ""), "RenderTexture");
            EXPECT_EQ(label.value("type", ""), "Label");
            // The font size is rounded down to a whole number, so exact equality works: H = 750
            // gives 93.75 and then 93. The card's letter further down is not rounded and needs a
            // tolerance.
            EXPECT_EQ(label.value("fontSize", 0.0f), std::floor(0.125f * H));
            EXPECT_EQ(label["color"], json::array({233, 255, 9}));
            // The apple is sized from its letter, not from the window: it is 0.9 of the label's
            // height. A label 120 high and a picture 216 high give 108 / 216 = 0.5. The label's
            // height is taken from the dump because it depends on the font.
            const float appleScale = 0.9f * at(label, "size", 1) / at(apple, "size", 1);
            EXPECT_NEAR(at(apple, "scale", 0), appleScale, 1e-5);
            const float appleW = at(apple, "size", 0) * appleScale, appleH = at(apple, "size", 1) * appleScale;
            EXPECT_NEAR(at(item, "size", 0), appleW, kNear);
            EXPECT_NEAR(at(item, "size", 1), appleH, kNear);
            EXPECT_NEAR(at(apple, "pos", 0), 0.5f * appleW, kNear);
            EXPECT_NEAR(at(apple, "pos", 1), 0.5f * appleH, kNear);
            EXPECT_NEAR(at(label, "pos", 0), 0.5f * appleW, kNear);
            // The letter's centre is at 0.6 of the apple's height: for an apple 100 high, the
            // apple's centre is at 50 and the letter's at 60.
            EXPECT_NEAR(at(label, "pos", 1), 0.5f * appleH + 0.1f * appleH, kNear);
            EXPECT_EQ(outline["pos"], label["pos"]);

            // Its string hangs from the top edge to the apple's centre.
            const json& string = game->strings[static_cast<std::size_t>(i)];
            EXPECT_NEAR(at(string, "pos", 0), g.answerX(i), kNear);
            EXPECT_NEAR(at(string, "pos", 1), g.answerY(), kNear);
            EXPECT_EQ(string["anchor"], json::array({0.5, 0.0}));
            // The anchor is the string's lower end, so it grows upwards from the apple's centre.
            // With H = 768, an apple at 500 and a picture 134 high the scale is 268 / 134 = 2, and
            // the width is stretched by the same factor.
            EXPECT_NEAR(at(string, "scale", 0), (H - g.answerY()) / at(string, "size", 1), 1e-6);
            EXPECT_NEAR(at(string, "scale", 1), at(string, "scale", 0), 1e-6);
            // The box's lower edge plus its height gives the upper edge. The sum gathers the
            // rounding of two dumped values, hence the wider tolerance.
            EXPECT_NEAR(at(string, "box", 1) + at(string, "box", 3), H, 0.01f);
        }

        // The card: its lower-left corner at (0.2 W, 0), 0.25 H high, drawn last.
        ASSERT_TRUE(game->card.is_object());
        const json& card = game->card;
        EXPECT_EQ(card.value("z", 0), 3);
        // Nodes are compared by value, so the layer's last child must equal the card in every
        // field, children included.
        EXPECT_EQ(game->layer["children"].back(), card) << "the card is drawn over the apples and the monkey";
        EXPECT_NEAR(at(card, "box", 0), 0.2f * W, kNear);
        EXPECT_NEAR(at(card, "box", 1), 0.0f, kNear);
        EXPECT_NEAR(at(card, "box", 3), 0.25f * H, kNear);
        EXPECT_TRUE(boxOf(card).inside({0, 0, W, H})) << "the card is wholly on screen";
        const json* cardPicture = imageIn(card, "letter_bg.png");
        ASSERT_NE(cardPicture, nullptr);
        const float cw = at(*cardPicture, "size", 0), ch = at(*cardPicture, "size", 1);
        // The card takes its scale from the height of its background picture, and the letter's
        // measures below are in that picture's unscaled units.
        EXPECT_NEAR(at(card, "scale", 0), 0.25f * H / ch, 1e-6);
        const json& letter = game->cardLetter;
        EXPECT_NEAR(letter.value("fontSize", 0.0f), H / 6, 1e-4);
        EXPECT_EQ(letter["color"], json::array({255, 0, 0}));
        // The card's own scale comes on top of this one, so on screen the letter is 0.89 * 0.25 H
        // = 0.2225 H high, about 171 for H = 768.
        EXPECT_NEAR(at(letter, "scale", 0), 0.89f * ch / at(letter, "size", 1), 1e-5);
        EXPECT_NEAR(at(letter, "pos", 0), 0.425f * cw, kNear);
        EXPECT_NEAR(at(letter, "pos", 1), 0.5f * ch, kNear);
        const json& cardParts = card["children"];
        ASSERT_EQ(cardParts.size(), 3u);
        EXPECT_EQ(cardParts[1].value("type", ""), "RenderTexture") << "the outline lies under the letter";
        EXPECT_EQ(cardParts[1]["pos"], letter["pos"]);

        // Home and restart in the upper corners, by the device's factors.
        for (const json* button : {&game->home, &game->restart}) {
            ASSERT_TRUE(button->is_object());
            const float scale = g.buttonHeight() / at(*button, "size", 1);
            EXPECT_NEAR(at(*button, "scale", 0), scale, 1e-6);
            const float sw = at(*button, "size", 0) * scale, sh = at(*button, "size", 1) * scale;
            // The address tells which button this pass handles. Home is measured from the left
            // edge and restart from the right: an inset of 0.6 and a scaled width of 100 give 60
            // and W - 60.
            const float x = button == &game->home ? g.buttonInset() * sw : W - g.buttonInset() * sw;
            EXPECT_NEAR(at(*button, "pos", 0), x, kNear);
            EXPECT_NEAR(at(*button, "pos", 1), H - g.buttonInset() * sh, kNear);
        }
        EXPECT_NE(imageIn(game->home, "textures/gui/home.png"), nullptr);
        EXPECT_NE(imageIn(game->restart, "textures/match/refresh.png"), nullptr);

        // The score board at the top, 0.35 H high, its caption on it and the number below.
        ASSERT_TRUE(game->board.is_object());
        const json& board = game->board;
        const float boardScale = 0.35f * H / at(board, "size", 1);
        EXPECT_NEAR(at(board, "scale", 0), boardScale, 1e-6);
        // This comes to 0.35 H again. For H = 800 it is 280, which puts the board and its caption
        // at 800 - 140 = 660 and the number at 660 - 70 = 590.
        const float boardH = at(board, "size", 1) * boardScale;
        EXPECT_NEAR(at(board, "pos", 0), 0.775f * W, kNear);
        EXPECT_NEAR(at(board, "pos", 1), H - 0.5f * boardH, kNear);
        for (const json* label : {&game->scoreCaption, &game->scoreLabel}) {
            EXPECT_EQ(label->value("fontSize", 0.0f), std::floor(H / 17));
            EXPECT_EQ((*label)["color"], json::array({0, 0, 0}));
            EXPECT_NEAR(at(*label, "pos", 0), 0.775f * W, kNear);
        }
        EXPECT_EQ(game->scoreCaption.value("text", ""), "score");
        EXPECT_EQ(game->scoreLabel.value("text", ""), "0");
        EXPECT_NEAR(at(game->scoreCaption, "pos", 1), H - 0.5f * boardH, kNear);
        EXPECT_NEAR(at(game->scoreLabel, "pos", 1), H - 0.5f * boardH - 0.25f * boardH, kNear);

        // The monkey sits in its tree.
        ASSERT_TRUE(game->monkey.is_object());
        const json& monkey = game->monkey;
        EXPECT_EQ(monkey.value("skeleton", ""), "textures/findAlphabet/monkey/skeleton.json");
        EXPECT_EQ(monkey.value("atlas", ""), "textures/findAlphabet/monkey/skeleton.atlas");
        EXPECT_NEAR(monkey.value("scale", 0.0f), H / 1024, 1e-6);
        // The jump down from the tree follows the prompt, so this early the looping "sit" is still
        // playing.
        EXPECT_EQ(monkey.value("animation", ""), "sit");
        EXPECT_TRUE(monkey.value("loop", false));
        EXPECT_NEAR(at(monkey, "pos", 0), Layout::kTreeX * W, kNear);
        EXPECT_NEAR(at(monkey, "pos", 1), Layout::kTreeY * H, kNear);
    }
}

} // namespace
