#pragma once
// The Find Me characters, in the order the draw numbers them, each with its
// record and its maker; the one place that knows them all. Find Me's scene()
// draws among them here (it is declared with ZuFindAlphabetScene, which does
// not include this list). A new character is one row of the list.
//
// A draw is logged ("drew 3, the fish") and, for a script run, traced as
// {"kind": "findMe", "op": "draw", "drawn", "character", "layer",
// "characters"}: the number drawn, its name, its layer's class and every
// character's name in draw order.
#include "Classes/ZuFindAlphabetRecord.h"
#include "Classes/ZuFindAlphabetScene.h"

#include <span>

class ZuFindAlphabetCharacters {
public:
    struct Character {
        const ZuFindAlphabetRecord& record;
        engine::Ref<ZuFindAlphabetScene> (*create)(bool restarted);
    };

    static std::span<const Character> all();
};
