/*
 * Builds the region name of each frame and limits a requested index to the frames there are.
 */
#include "engine/skeleton/model/PictureSequence.h"

#include <algorithm>

namespace engine {

std::string PictureSequence::frameName(const std::string& path, int frame) const {
    std::string number = std::to_string(start + frame);
    // With start 1 and digits 4, frame 2 of "walk" is "walk0003"; longer numbers stay whole.
    if (static_cast<int>(number.size()) < digits) number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
    return path + number;
}

int PictureSequence::frameFor(int sequenceIndex) const {
    const int index = sequenceIndex < 0 ? setupIndex : sequenceIndex;
    return std::clamp(index, 0, std::max(0, count - 1));
}

} // namespace engine
