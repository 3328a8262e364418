// Digit strips: numbers drawn as sprites cut from a picture of equal digit cells.
#pragma once

namespace eng {
class Array;
}

// Appends one glyph sprite per character of a number to `list` (anchor (0, 0.5), not placed).
// value >= 0 draws that whole number; a negative value draws `fraction` as a percentage with
// two decimals ("79.50%"), using cell 10 as the point and cell 11 as the percent sign.
void numSetFunc(eng::Array* list, int value, float fraction, const char* image, int cells);
