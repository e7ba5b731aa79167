// Any bytes as a lettrova script: the reader never crashes, leaks or hangs;
// a script it accepts holds only commands within their bounds, in line order,
// and each wait turns into a frame count without overflow, as the runner
// turns it.
#include "desktop/Script.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lettrova::Script script = lettrova::parseScript(text);
    if (!script.error.empty() && !script.commands.empty()) std::abort();
    int line = 0;
    const engine::Size window(1280, 800);
    for (const lettrova::Command& c : script.commands) {
        if (c.line <= line) std::abort();
        line = c.line;
        if (!(c.seconds >= 0 && c.seconds <= lettrova::kMaxWaitSeconds)) std::abort();
        if (c.frames < 0 || c.frames > lettrova::kMaxFrames) std::abort();
        if (c.finger < 0) std::abort();
        if (!std::isfinite(c.x.resolve(window)) || !std::isfinite(c.y.resolve(window))) std::abort();
        // The runner's conversion, at the shortest frame interval a game sets.
        const double frames = std::ceil(c.seconds / (1.0 / 60) - 1e-6);
        if (static_cast<long>(std::max(0.0, frames)) > lettrova::kMaxFrames) std::abort();
    }
    return 0;
}
