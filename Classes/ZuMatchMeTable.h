#pragma once
// Match Me's table: where a level's cards lie (their places as fractions of
// the window, shuffled for each deal) and how large they are (a share of H,
// capped by a share of W on narrow windows), how they fly in one after the
// other from off the window, and the invisible touch target over each card
// that the scene's card menu holds.
#include "Classes/ZuCard.h"

#include "engine/base/Geometry.h"
#include "engine/ui/MenuItem.h"

#include <vector>

class ZuMatchMeTable {
public:
    struct Layout {
        engine::Size cardSize;
        std::vector<engine::Vec2> places; // in points, in the table's order
    };

    // The layout of a level (0 to 2) on a window of this size.
    static Layout layOut(int difficulty, engine::Size window);
    // Shuffles the places through lrand48, as a deal does.
    static void shuffle(std::vector<engine::Vec2>& places);
    // Starts card i's flight from off the window to its place, i steps after
    // the first, lasting `flightSeconds`; it shows its face until the close
    // delay and the flight have passed.
    static void dealIn(ZuCard& card, int i, engine::Vec2 place, float flightSeconds, float closeDelay);
    // A target the card's size over its place, tagged like it and disabled
    // until the card has turned face down.
    static engine::Ref<engine::MenuItem> makeTouchTarget(const ZuCard& card, engine::Size cardSize, engine::Vec2 place,
                                                         const engine::MenuItem::Callback& onPress);
};
