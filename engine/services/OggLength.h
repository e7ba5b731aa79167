#pragma once
// How long an Ogg Vorbis file plays, read from its headers without decoding:
// the sample rate from the first page, the sample count from the last page's
// granule position. A silent (headless) run times its sounds with it.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Seconds of sound in the file's bytes; nothing when they are no Ogg Vorbis
// stream (empty, cut before its first page, another format, garbage).
std::optional<double> oggSeconds(std::string_view bytes);

// The same for a file; nothing when it cannot be read.
std::optional<double> oggFileSeconds(const std::string& fullPath);

} // namespace engine
