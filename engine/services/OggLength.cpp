#include "engine/services/OggLength.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace engine {
namespace {

constexpr std::string_view kCapture = "OggS";
constexpr std::size_t kPageHeader = 27; // up to the segment count
constexpr std::size_t kGranuleAt = 6;
constexpr std::size_t kSegmentsAt = 26;
constexpr std::string_view kVorbisId = "\x01vorbis";
constexpr std::size_t kRateAt = 12; // in the identification packet: type, "vorbis", version, channels
// The last page of a stream is at most 64 KiB; read a little more so its start is in view.
constexpr std::size_t kTailBytes = 70000;

uint64_t littleEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value |= uint64_t(uint8_t(bytes[at + i])) << (8 * i);
    return value;
}

std::optional<uint32_t> sampleRate(std::string_view bytes) {
    if (bytes.size() < kPageHeader || bytes.substr(0, kCapture.size()) != kCapture) return std::nullopt;
    const std::size_t packet = kPageHeader + uint8_t(bytes[kSegmentsAt]);
    if (bytes.size() < packet + kRateAt + 4 || bytes.substr(packet, kVorbisId.size()) != kVorbisId) return std::nullopt;
    const auto rate = uint32_t(littleEndian(bytes, packet + kRateAt, 4));
    if (rate == 0) return std::nullopt;
    return rate;
}

// The granule position of the last page that has one (a page where no packet
// ends carries all ones).
std::optional<uint64_t> lastGranule(std::string_view tail) {
    for (std::size_t at = tail.rfind(kCapture); at != std::string_view::npos && at + kPageHeader <= tail.size();
         at = at == 0 ? std::string_view::npos : tail.rfind(kCapture, at - 1)) {
        const uint64_t granule = littleEndian(tail, at + kGranuleAt, 8);
        if (granule != ~uint64_t(0)) return granule;
    }
    return std::nullopt;
}

std::optional<double> seconds(std::string_view head, std::string_view tail) {
    const auto rate = sampleRate(head);
    if (!rate) return std::nullopt;
    const auto granule = lastGranule(tail);
    if (!granule) return std::nullopt;
    return double(*granule) / *rate;
}

} // namespace

std::optional<double> oggSeconds(std::string_view bytes) {
    return seconds(bytes, bytes.substr(bytes.size() > kTailBytes ? bytes.size() - kTailBytes : 0));
}

std::optional<double> oggFileSeconds(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size <= 0) return std::nullopt;
    const auto headSize = static_cast<std::size_t>(std::min<std::streamoff>(size, 4096));
    std::string head(headSize, '\0');
    in.seekg(0);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    const auto tailSize = static_cast<std::size_t>(std::min<std::streamoff>(size, kTailBytes));
    std::string tail(tailSize, '\0');
    in.seekg(size - static_cast<std::streamoff>(tailSize));
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    if (!in) return std::nullopt;
    return seconds(head, tail);
}

} // namespace engine
