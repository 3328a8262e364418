// How the shop's panels move: a leaving panel slides down and away, an entering one rises into
// place.
#pragma once

#include "engine/base/Geometry.h"

namespace armoury {

// How long a leaving panel slides, and how long an entering one takes the first time and
// when it comes back.
constexpr float kSlideAwaySeconds = 0.3f;
constexpr float kFirstEntrySeconds = 0.6f;
constexpr float kReturnEntrySeconds = 0.7f;
// A panel is placed here before its first entry.
constexpr eng::Point kPanelStart{0.0f, -427.0f};
constexpr eng::Point kPanelAway{0.0f, -700.0f};

}  // namespace armoury
