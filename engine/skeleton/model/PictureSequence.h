#pragma once
// A numbered run of pictures a region or mesh can show in turn: frame i is
// the atlas region named path + (start + i), zero-padded to digits. The
// setup frame shows when no key picks another; sequence keys step through
// the frames in one of the modes.
#include <string>

namespace engine {

enum class SequenceMode { Hold, Once, Loop, PingPong, OnceReverse, LoopReverse, PingPongReverse };

struct PictureSequence {
    int count = 1;
    int start = 1;
    int digits = 0;
    int setupIndex = 0;

    std::string frameName(const std::string& path, int frame) const;
    // The frame a slot's sequence index picks: -1 for the setup frame,
    // others kept within the frames there are.
    int frameFor(int sequenceIndex) const;
};

} // namespace engine
