#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

// One finger on the screen, in design coordinates (y up), from touch down to touch up.
class Touch : public Ref {
public:
    // A new touch with the platform's id at a first location, autoreleased.
    static Touch* create(int id, const Point& location);

    // The platform's id of the finger.
    int id() const { return id_; }
    // Where the finger is now.
    const Point& location() const { return location_; }
    // Where it was at the previous event.
    const Point& previousLocation() const { return previous_; }
    // Where it went down.
    const Point& startLocation() const { return start_; }
    // The movement since the previous event.
    Point delta() const { return location_ - previous_; }
    // Records a new location (the old one becomes the previous location).
    void moveTo(const Point& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    Touch(int id, const Point& location)
        : id_(id), location_(location), previous_(location), start_(location) {}
    int id_;
    Point location_;
    Point previous_;
    Point start_;
};

}  // namespace eng
