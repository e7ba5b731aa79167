#pragma once
// One Find Me character's facts, as plain data: where its files are, how
// the shared layer lays out its background, answer points and score board,
// and what of its folder the game plays (pictures, sounds, animations with
// the events it waits for, slots it reads). The character's class keeps only
// its moves and its catch.
//
// The content pack keeps a record of the same facts for each character
// (content_pack/characters/character_<folder>.py), which its generator and
// checker read; tests/content/find_me_records_test.py holds the two
// together, fact by fact, through tests/game/facts (game_facts --find-me).
#include "engine/base/Geometry.h"

#include <span>

struct ZuFindAlphabetRecord {
    // Where a picture sits: its anchor, at a point that is a fraction of the
    // window plus a share of the picture's own scaled width.
    struct Placement {
        engine::Vec2 anchor{0.5f, 0.5f};
        engine::Vec2 ofWindow{};
        float ofOwnWidth = 0;
        // A background wider than the window by this share of its own width
        // (0: never) takes wideAnchor instead.
        float wideShare = 0;
        engine::Vec2 wideAnchor{};
    };
    // What the answer points are fractions of: the window, or the
    // background as drawn (the window when its picture is missing).
    enum class Frame { Window, Background };
    // A text of the score board, centred at the board's centre plus shares
    // of the board's scaled size and of the text's own scaled height.
    struct BoardText {
        float xOfBoard = 0, yOfBoard = 0, yOfOwn = 0;
    };
    struct Board {
        float ofHeight = 0;           // the board's height, of H
        engine::Vec2 ofWindow{};      // its centre: a fraction of W and H
        engine::Vec2 ofBoard{};       // plus shares of its scaled size
        float fontDivisor = 1;        // font size: whole part of H / this
        engine::Color3B colour{};     // of the caption and the number; white unless given
        float rotation = 0;           // of both, degrees clockwise
        BoardText caption{}, number{};
    };
    // An animation the game sets, and the events of it the game waits for,
    // in order; anyEvent: it needs one event, whatever its name.
    struct Animation {
        const char* name;
        std::span<const char* const> events{};
        bool anyEvent = false;
    };

    const char* folder = nullptr; // under textures/findAlphabet/ and sound/minigames/findAlphabet/; also its name
    const char* background = nullptr;
    Placement backgroundAt{};
    Frame answersIn = Frame::Window;
    std::span<const engine::Vec2> answerPoints{}; // one per answer, in button order
    Board board{};
    float skeletonScaleDivisor = 1; // loading scale H / this
    std::span<const Animation> animations{};
    std::span<const char* const> slots{};    // slots the game reads; each must show a region
    std::span<const char* const> pictures{}; // of its folder, besides the background and the board
    std::span<const char* const> sounds{};   // every sound of its folder
};
