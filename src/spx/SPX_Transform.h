#pragma once

// A transform code 0..7: a linear map of picture coordinates (x right, y down).
// 0 none, 1 mirror vertically, 2 mirror horizontally, 3 rotate 180 degrees, 4 mirror about the
// main diagonal, 5 rotate 90 degrees clockwise, 6 rotate 90 degrees anticlockwise, 7 mirror
// about the other diagonal.
using SPX_Transform = int;

// Operations of SPX_GetRotate.
enum SPX_RotateOperation {
    SPX_ROTATE_ANTICLOCKWISE = 0,
    SPX_ROTATE_CLOCKWISE = 1,
    SPX_MIRROR_HORIZONTAL = 2,
    SPX_MIRROR_VERTICAL = 3,
};

// The code of applying a and then b into out; 4 (out untouched) when a code is outside 0..7.
int SPX_GetTransform(SPX_Transform a, SPX_Transform b, SPX_Transform& out);

// The code of t followed by one of the four SPX_RotateOperation operations into out; 4 (out
// untouched) when t or the operation is out of range.
int SPX_GetRotate(SPX_Transform t, int operation, SPX_Transform& out);
