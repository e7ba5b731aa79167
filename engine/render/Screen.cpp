/*
 * Holds the one shared Screen, which keeps its last positive size.
 */
#include "engine/render/Screen.h"

namespace engine {

Screen& Screen::get() {
    static Screen screen;
    return screen;
}

void Screen::setSize(Size points) {
    if (points.width > 0 && points.height > 0) size_ = points;
}

} // namespace engine
