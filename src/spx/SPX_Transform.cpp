/*
 * Combines transform codes by table lookup after checking the inputs, and writes the result only
 * on success. Inputs are taken by value, so out may be the variable that supplied one.
 */
#include "spx/SPX_Transform.h"

#include <cstdint>

namespace {

// kCompose[a][b]: a applied first, then b.
constexpr uint8_t kCompose[8][8] = {
    {0, 1, 2, 3, 4, 5, 6, 7}, {1, 0, 3, 2, 5, 4, 7, 6}, {2, 3, 0, 1, 6, 7, 4, 5},
    {3, 2, 1, 0, 7, 6, 5, 4}, {4, 6, 5, 7, 0, 2, 1, 3}, {5, 7, 4, 6, 1, 3, 0, 2},
    {6, 4, 7, 5, 2, 0, 3, 1}, {7, 5, 6, 4, 3, 1, 2, 0},
};

// kRotate[t][op]: the columns 6, 5, 2 and 1 of kCompose.
constexpr uint8_t kRotate[8][4] = {
    {6, 5, 2, 1}, {7, 4, 3, 0}, {4, 7, 0, 3}, {5, 6, 1, 2},
    {1, 2, 5, 6}, {0, 3, 4, 7}, {3, 0, 7, 4}, {2, 1, 6, 5},
};

constexpr bool isCode(SPX_Transform t) {
    return t >= 0 && t < 8;
}

}  // namespace

int SPX_GetTransform(SPX_Transform a, SPX_Transform b, SPX_Transform& out) {
    if (!isCode(a) || !isCode(b)) {
        return 4;
    }
    // Order matters: 2 then 5 gives 7, but 5 then 2 gives 4. Two clockwise turns, 5 then 5, give
    // 3.
    out = kCompose[a][b];
    return 0;
}

int SPX_GetRotate(SPX_Transform t, int operation, SPX_Transform& out) {
    if (!isCode(t) || operation < 0 || operation > 3) {
        return 4;
    }
    out = kRotate[t][operation];
    return 0;
}
