#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
// However small the window, pictures up to this many pixels keep their size.
constexpr double kPictureLimitFloor = 256.0 * 256.0;
} // namespace

Screen& Screen::get() {
    static Screen screen;
    return screen;
}

void Screen::setSize(Size points) {
    if (points.width > 0 && points.height > 0) size_ = points;
}

double Screen::pictureLimit() const {
    return std::max(kPictureLimitFloor, static_cast<double>(size_.width) * static_cast<double>(size_.height));
}

} // namespace engine
