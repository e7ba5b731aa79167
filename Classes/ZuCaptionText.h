#pragma once
// How a picture's caption splits its name: the first part is drawn in the
// letter's colour, the rest in blue. The first part is one whole character
// (two for the Spanish letters "ch" and "ll"), made small when capitals are
// off; an empty name gives two empty parts, and text that is not UTF-8
// splits after its first byte without changing case.
#include <string>

struct ZuCaptionParts {
    std::string first;
    std::string rest;
};

class ZuCaptionText {
public:
    // letterLower is the page's letter in its lower-case form; spanish tells
    // whether the content language is Spanish.
    static ZuCaptionParts split(const std::string& name, const std::string& letterLower, bool capitalize,
                                bool spanish);
    // The small form of a capital letter: A-Z and À-Þ (not ×) move by 32,
    // Œ gives œ and Ÿ gives ÿ; every other character stays as it is.
    static char32_t toSmall(char32_t c);
};
