#pragma once
// The letter page as a dump shows it, found by what each node is (a button
// by its tag, the big letter by its font size, a picture by its file), and
// the screen formulas' names shared by the letter page tests.
#include "tests/app/support/GameSession.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

using nlohmann::json;

// The window and the device's layout factors, by the page's own names.
struct PageGeometry {
    float W = 1280, H = 800;
    bool tablet = true;

    float stripHeight() const { return tablet ? 0.25f * H : 0; }
    float itemHeight() const { return 0.9f * stripHeight(); }
    float itemGap() const { return 0.01f * W; }
    float buttonHeight() const { return (tablet ? 0.11f : 0.15f) * H; } // k x H
    float buttonInset() const { return tablet ? 1.0f : 0.75f; }         // m
    float swipeThreshold() const { return 0.05f * H; }
    float stripY() const { return H - 0.5f * (stripHeight() - itemHeight()) - itemHeight(); }
    float captionFraction() const { return tablet ? 0.175f : 0.25f; }
    // centerRect
    float centerLeft() const { return 0.25f * W; }
    float centerRight() const { return 0.75f * W; }
    float centerBottom() const { return 0.275f * H; }
    float centerTop() const { return 0.725f * H; }

    std::vector<std::string> args() const; // --window and --device
};

inline const PageGeometry kTablet{1280, 800, true};
inline const PageGeometry kPhone{960, 540, false};

struct LetterPage {
    // Null unless the running scene is a letter page.
    static std::optional<LetterPage> of(const json& dump);

    json root;
    std::map<int, json> buttons;  // the page buttons by tag
    std::vector<json> bigLetters; // font size 256, in drawing order: the last is the current one
    json smallLetter;             // font size 96
    json strip;                   // the thumbnail scroll view, or null
    std::vector<json> thumbnails; // the strip's items in order
    json selectionFrame;          // or null
    json pictureArea;             // holds the shadow and the pictures
    json shadow;                  // or null
    std::vector<json> pictures;   // in drawing order: the last is the current one
    json caption;                 // or null
    std::vector<json> captionParts; // the labels, first part then rest
    std::vector<json> outlines;     // the render textures beneath them

    const json& bigLetter() const;
    const json& picture() const;
    // The picture file of the current picture ("apple.png"), or empty.
    std::string pictureFile() const;
    // The letter of the big letter now in the centre, or empty.
    std::string centredLetter(const PageGeometry& g) const;
};

// The box's parts and centre ([x, y, w, h] of a dump).
float boxX(const json& node);
float boxY(const json& node);
float boxW(const json& node);
float boxH(const json& node);
float posX(const json& node);
float posY(const json& node);
std::string point(float x, float y);
// The centre of the part of a node's box inside a clipping rectangle.
std::string visibleCentreOf(const json& node, const json& clip);

// The name of the running screen's layer ("ZuLetterScene", ...).
std::string screenOf(const json& dump);

// Goes from the first menu to the alphabet grid and opens the letter of that
// index (the tap points come from the dumps), lets its slide end; the trace
// then holds what the page did.
void openLetter(GameSession& game, int index);
// The sound files played in trace events, with their times.
struct PlayedSound {
    double t;
    std::string path;
};
std::vector<PlayedSound> playedSounds(const json& trace);
// The catalogue records of a letter in a language, by priority.
std::vector<json> itemsOf(const json& records, const std::string& language, const std::string& letter);
