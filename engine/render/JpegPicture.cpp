#include "engine/render/JpegPicture.h"

#include <SDL_endian.h>

#include <csetjmp>
#include <cstdio>
// jpeglib.h wants size_t and FILE declared first.
#include <jpeglib.h>

namespace engine::jpeg {

namespace {

constexpr std::uint8_t kStartOfImage[] = {0xff, 0xd8, 0xff};
// libjpeg's error messages are at most this long (JMSG_LENGTH_MAX).
constexpr int kMessageLength = 200;

// libjpeg reports a fatal error by calling error_exit, which must not
// return: it jumps back to the call that started the work. Only plain C data
// lives between the two, so nothing is skipped that needed destroying.
struct ErrorJump {
    jpeg_error_mgr manager{};
    std::jmp_buf back{};
    char message[kMessageLength] = {};
};

void jumpBack(j_common_ptr info) {
    auto* jump = reinterpret_cast<ErrorJump*>(info->err);
    info->err->format_message(info, jump->message);
    std::longjmp(jump->back, 1);
}

void quiet(j_common_ptr, int) {} // warnings (a slightly damaged file) are not worth a line each

void catchErrors(jpeg_decompress_struct& info, ErrorJump& jump) {
    info.err = jpeg_std_error(&jump.manager);
    jump.manager.error_exit = jumpBack;
    jump.manager.emit_message = quiet;
}

// Reads the header; called after setjmp, as it may jump back.
void start(jpeg_decompress_struct& info, std::span<const std::uint8_t> bytes) {
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
}

} // namespace

bool looksLikeJpeg(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < sizeof kStartOfImage) return false;
    for (std::size_t i = 0; i < sizeof kStartOfImage; ++i) {
        if (bytes[i] != kStartOfImage[i]) return false;
    }
    return true;
}

std::optional<PictureSize> readSize(std::span<const std::uint8_t> bytes, std::string& error) {
    jpeg_decompress_struct info{};
    ErrorJump jump;
    catchErrors(info, jump);
    if (setjmp(jump.back)) {
        jpeg_destroy_decompress(&info);
        error = jump.message;
        return std::nullopt;
    }
    start(info, bytes);
    const PictureSize size{static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
    jpeg_destroy_decompress(&info);
    return size;
}

bool decodeInto(std::span<const std::uint8_t> bytes, std::uint8_t* pixels, int pitch, std::string& error) {
    jpeg_decompress_struct info{};
    ErrorJump jump;
    catchErrors(info, jump);
    if (setjmp(jump.back)) {
        jpeg_destroy_decompress(&info);
        error = jump.message;
        return false;
    }
    start(info, bytes);
    // ARGB8888 as it lies in memory; alpha 255.
    info.out_color_space = SDL_BYTEORDER == SDL_BIG_ENDIAN ? JCS_EXT_ARGB : JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + static_cast<std::ptrdiff_t>(info.output_scanline) * pitch;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace engine::jpeg
