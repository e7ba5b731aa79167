#pragma once
// Match Me as a test sees it through the headless program: the way in from
// the main menu, the cards and their touch targets read from a dump, taps on
// them, and the layout's names for the expected places.
#include "tests/app/support/AppTestSupport.h"
#include "tests/app/support/GameSession.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace matchme {

// The layout's names, as the scene uses them.
inline constexpr int kRefreshTag = 100;
inline constexpr int kHomeTag = 101;
inline constexpr int kSettingsTag = 102;
inline constexpr float kButtonHeightTablet = 0.11f; // of H
inline constexpr float kButtonHeightPhone = 0.15f;
inline constexpr float kTabletK = 1.0f;
inline constexpr float kPhoneK = 0.75f;
inline constexpr float kLevelButtonWidth = 0.3f; // of W
inline constexpr float kLevelButtonX[] = {0.2f, 0.5f, 0.8f};
inline constexpr float kLevelButtonY = 0.5f;
inline constexpr float kLevelLabelY = 0.25f;
inline constexpr float kLevelLabelFontSize = 0.059375f; // of H, whole points
inline constexpr float kFaceUpSeconds[] = {3.0f, 2.5f, 2.0f}; // from the deal, by level
inline constexpr float kFlipSeconds = 0.3f;
inline constexpr float kResultDelay = 0.75f;  // CARD_RESULT_SOUND_DELAY
inline constexpr float kMissFaceUp = 2.0f;    // TIME_VISIBLE_ON_OPEN

struct Table {
    float base;
    float widthCap; // of W, 0: none
    std::vector<std::pair<float, float>> places; // (x / W, y / H)
};
extern const Table kTables[3];

struct Card {
    int tag = -1;
    std::string state;
    std::string content;
    std::string sound;
    int pair = -1;
    float x = 0, y = 0;     // its place in the window
    float frontScaleX = 0;  // of the front face: 0 face down, 1 face up
    std::string fontLabel;  // the text card's label text, empty for pictures
    float fontSize = 0;
};

struct Target {
    int tag = -1;
    bool enabled = false;
    float x = 0, y = 0, w = 0, h = 0; // its box in the window
};

// The scene's layer in a dump (null when Match Me is not showing).
const nlohmann::json* scene(const nlohmann::json& dump);
std::vector<Card> cardsOf(const nlohmann::json& dump);
// The cards' touch targets by tag.
std::map<int, Target> targetsOf(const nlohmann::json& dump);
const Card* cardByTag(const std::vector<Card>& cards, int tag);
// A top-menu button (home, settings, refresh) or a level button.
const nlohmann::json* button(const nlohmann::json& dump, int tag);

// Opens Match Me from the main menu; hands back the trace up to the level
// selection (the menu's and the selection's own events), then waits until the
// selection takes touches.
nlohmann::json openMatchMe(GameSession& game);
// Taps the level button; the deal begins.
void chooseLevel(GameSession& game, int level);
// From the main menu to a dealt table whose cards have all turned face down.
std::vector<Card> dealAndWait(GameSession& game, int level);
// Taps a card's touch target at a fraction of its box (0.5, 0.5: the centre).
void tapCard(GameSession& game, const nlohmann::json& dump, int tag, float fx = 0.5f, float fy = 0.5f);
// "x y" of a node's box at the given fractions.
std::string pointIn(const nlohmann::json& node, float fx, float fy);

// For sounds, the plays' paths or "stopAll".
struct Sound {
    double t;
    std::string path; // "stopAll" for a stop of every effect
};
std::vector<Sound> soundsOf(const nlohmann::json& trace);
bool startsWith(const std::string& text, const std::string& head);

} // namespace matchme
