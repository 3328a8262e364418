// The game's one visual language: a muted military palette and the widgets built from it
// (panels, pressable buttons, plates, close marks). Every picture draws through these so the
// screens look like one game.
#pragma once

#include <string>

#include "common/Canvas.h"

namespace assetgen::style {

// Palette.
inline constexpr Rgb kOlive = hex(0x5A6234);
inline constexpr Rgb kOliveDark = hex(0x363B1F);
inline constexpr Rgb kKhaki = hex(0xC2B280);
inline constexpr Rgb kSand = hex(0xD8CBA0);
inline constexpr Rgb kSlate = hex(0x46525C);
inline constexpr Rgb kSlateDark = hex(0x262D33);
inline constexpr Rgb kRust = hex(0xA4502A);
inline constexpr Rgb kRustDark = hex(0x6E3218);
inline constexpr Rgb kBone = hex(0xF2ECD6);
inline constexpr Rgb kInk = hex(0x1B1E17);
inline constexpr Rgb kSignal = hex(0xE8B64A);  // amber highlight
inline constexpr Rgb kSteel = hex(0x8A949A);
inline constexpr Rgb kBlood = hex(0x8E1A14);

enum class Tone { Olive, Rust, Slate, Khaki };

// Base colour of a tone.
Rgb toneColor(Tone tone);

// A framed panel filling (x, y, w, h): textured canvas/steel body, dark rim, corner rivets.
void panel(const Canvas& c, double x, double y, double w, double h, Tone tone, uint32_t seed);
// A bevelled, shadowed button filling the canvas, with its label. pressed: darker, sunk.
void button(const Canvas& c, const std::string& label, Tone tone, bool pressed = false,
            double fontSize = 0);
// A button body without a label inside (x, y, w, h).
void buttonBody(const Canvas& c, double x, double y, double w, double h, Tone tone, bool pressed);
// A text plate: dark translucent band with a bright rim and the text (titles, warnings, hints).
void plate(const Canvas& c, const std::string& text, Rgb textColor, double fontSize = 0);
// Adds the four arms of a cross hair to the current path: along both axes through (cx, cy),
// each from `inner` to `outer` away from the centre (stroke it afterwards).
void crossArms(cairo_t* cr, double cx, double cy, double inner, double outer);
// The close mark: a rust disc with a white cross, centred on (cx, cy).
void closeMark(const Canvas& c, double cx, double cy, double radius);
// A stencilled caption in khaki, left-aligned with its vertical centre on cy.
void caption(const Canvas& c, const std::string& s, double x, double cy, double size);
// A recessed slot (dark inset rectangle) where code prints digits or places a picture.
void inset(const Canvas& c, double x, double y, double w, double h);
// A rifle silhouette drawn in the box (x, y, w, h), facing right. kind 0..5 = the six rifles.
void rifle(const Canvas& c, int kind, double x, double y, double w, double h);
// An armour piece icon in the box; kind 0..5 = the six pieces of equipment.
void equipment(const Canvas& c, int kind, double x, double y, double w, double h);

}  // namespace assetgen::style
