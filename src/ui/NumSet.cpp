#include "ui/NumSet.h"

#include <cmath>
#include <vector>

#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kPointCell = 10;
constexpr int kPercentCell = 11;
// The first float percentage that no longer converts to an int (2^31).
constexpr float kLargestPercent = 2147483648.0f;

// Cuts glyphs from one digit picture.
class DigitCutter {
public:
    DigitCutter(const char* image, int cells) {
        eng::Sprite* whole = eng::Sprite::create(image);
        if (whole == nullptr || cells <= 0) {
            return;
        }
        texture_ = whole->texture();
        const eng::Size size = whole->contentSize();
        cellWidth_ = static_cast<int>(size.width / cells);
        cellHeight_ = static_cast<int>(size.height);
    }

    // Appends the glyph of cell k.
    void append(eng::Array* list, int cell) const {
        if (texture_ == nullptr) {
            return;
        }
        const eng::Rect rect{{static_cast<float>(cellWidth_ * cell), 0.0f},
                             {static_cast<float>(cellWidth_), static_cast<float>(cellHeight_)}};
        eng::Sprite* glyph = eng::Sprite::createWithTexture(texture_, rect);
        glyph->setAnchorPoint({0.0f, 0.5f});
        list->addObject(glyph);
    }

    // Appends the decimal digits of `value` (>= 0), most significant first.
    void appendWhole(eng::Array* list, int value) const {
        std::vector<int> digits;
        do {
            digits.push_back(value % 10);
            value /= 10;
        } while (value > 0);
        for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
            append(list, *it);
        }
    }

private:
    eng::Texture2D* texture_ = nullptr;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
};

}  // namespace

void numSetFunc(eng::Array* list, int value, float fraction, const char* image, int cells) {
    const DigitCutter cutter(image, cells);
    if (value >= 0) {
        cutter.appendWhole(list, value);
        return;
    }
    // A fraction that is not a number, or whose percentage does not fit an int, draws nothing.
    if (std::isnan(fraction) || !(fraction * 100.0f < kLargestPercent)) {
        return;
    }
    if (fraction < 1e-7) {
        for (int cell : {0, kPointCell, 0, kPercentCell}) {
            cutter.append(list, cell);
        }
        return;
    }
    // Single precision throughout, as the strips have always been computed: 0.333 shows as
    // 33.29%, not 33.30%.
    const float percent = fraction * 100.0f;
    const int whole = static_cast<int>(percent);
    cutter.appendWhole(list, whole);
    cutter.append(list, kPointCell);
    float rest = percent - static_cast<float>(whole);
    if (static_cast<double>(rest) < 1e-7) {
        cutter.append(list, 0);
    } else {
        for (int i = 0; i < 2; ++i) {
            const int digit = static_cast<int>(rest * 10.0f);
            cutter.append(list, digit);
            rest = rest * 10.0f - static_cast<float>(digit);
        }
    }
    cutter.append(list, kPercentCell);
}
