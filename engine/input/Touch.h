#pragma once
// One finger on the screen, from touch-down to touch-up. Locations are in
// window points (origin lower left, y up).
#include "engine/base/Ref.h"
#include "engine/base/Geometry.h"

namespace engine {

class Touch : public RefCounted {
public:
    static Ref<Touch> create(int id, Vec2 location);
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    // Where the touch was at the event before the current one.
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // A new location of the finger; the old one becomes the previous.
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

} // namespace engine
