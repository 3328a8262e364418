// The overlaps the layout check lets pass, each with the reason it is meant.
#pragma once

namespace tour {

// The text of the picture `text` may lie under the picture `cover` on screens whose name starts
// with `screen` ("" for every screen). A name ending in '*' stands for every name it begins
// ("*": any picture); `cover` "off screen" lets the text run off the screen.
struct AllowedOverlap {
    const char* screen;
    const char* text;
    const char* cover;
    const char* reason;
};

inline constexpr AllowedOverlap kAllowedOverlaps[] = {
    // Overlays that stand over a whole screen while they are open: what lies under them is not
    // to be read until they close.
    {"", "*", "eve_bg.jpg", "the daily reward fills the screen over the menu"},
    {"", "*", "set_bgadadad.png", "the settings panel fills the screen over the menu"},
    {"", "*", "help_bg.png", "the help panel fills the screen over the menu"},
    {"", "*", "about.jpg", "the about picture fills the screen over the menu"},
    {"", "*", "p_log_bg.png", "the purchase dialog is answered before the shop is used again"},
    {"", "*", "pause_bg.png", "the pause panel stands over the paused battle"},
    {"", "*", "fh_bg.png", "the revive offer stands over the battle it would go on with"},
    // Places drawn on a background for a picture that covers them once it is there.
    {"", "eve_bg.jpg", "eve_*", "a day's slot covers the empty place the background shows"},
};

}  // namespace tour
