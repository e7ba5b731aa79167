#pragma once
// JPEG files read with libjpeg straight into 32-bit ARGB pixels (SDL's
// ARGB8888, every pixel opaque), the rows written where the caller wants
// them: a texture's own memory, with no decoded copy in between. A damaged
// file gives false (or nothing) with the decoder's message; nothing throws.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine::jpeg {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The bytes start as a JPEG does (its start-of-image marker).
bool looksLikeJpeg(std::span<const std::uint8_t> bytes);

// The picture's size from its header; nothing when the header is damaged.
std::optional<PictureSize> readSize(std::span<const std::uint8_t> bytes, std::string& error);

// Decodes the whole picture into `pixels`, rows `pitch` bytes apart, which
// must hold the size readSize gave. False when the data is damaged (the rows
// may then be partly written).
bool decodeInto(std::span<const std::uint8_t> bytes, std::uint8_t* pixels, int pitch, std::string& error);

} // namespace engine::jpeg
