/*
 * Creates touches already autoreleased, so a caller that keeps one must retain it.
 */
#include "engine/runtime/Touch.h"

namespace eng {

Touch* Touch::create(int id, const Point& location) {
    return autoreleased(new Touch(id, location));
}

}  // namespace eng
