// The design space every screen is laid out in: 800 x 480 units, y up, fitted exactly to the
// surface whatever its size. The screen centre is also where the scope's cross-hair stands, so
// the aim rules use it too.
#pragma once

#include "engine/base/Geometry.h"

inline constexpr float kDesignWidth = 800.0f;
inline constexpr float kDesignHeight = 480.0f;
inline constexpr eng::Point kScreenCentre{kDesignWidth / 2.0f, kDesignHeight / 2.0f};
