#include "spxview/ContactSheet.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"

namespace spxview {

namespace {

constexpr int kMargin = 8;

// The union of every frame's bounds and boxes, in file coordinates (y down).
eng::Rect extentOf(const SPX_Data& data) {
    eng::Rect all;
    bool first = true;
    auto add = [&](const eng::Rect& r) {
        all = first ? r : all.unionWith(r);
        first = false;
    };
    for (const SPX_Frame& frame : data.frames) {
        add(frame.bounds);
        for (const eng::Rect& box : frame.collideRects) {
            // Stored with the lower edge as origin: the top is origin y minus the height.
            add(eng::Rect(box.origin.x, box.origin.y - box.size.height, box.size.width,
                          box.size.height));
        }
    }
    return all;
}

}  // namespace

bool writeContactSheet(ViewerStage& stage, const std::string& path, std::string& error) {
    SPX_Sprite* sprite = stage.sprite();
    const SPX_Data& data = *sprite->GetData();
    eng::Renderer& renderer = *eng::Renderer::instance();
    const int surfaceW = renderer.surfaceWidth(), surfaceH = renderer.surfaceHeight();

    // Mirrored frames extend to the other side of the origin, so frame both sides.
    eng::Rect extent = extentOf(data);
    const float reach = std::max(std::abs(extent.minX()), std::abs(extent.maxX()));
    extent = eng::Rect(-reach, extent.minY(), 2 * reach, extent.size.height);
    const float room = std::min((surfaceW - 2.0f * kMargin) / std::max(extent.size.width, 1.0f),
                                (surfaceH - 2.0f * kMargin) / std::max(extent.size.height, 1.0f));
    const float scale = std::min(room, 2.0f);
    sprite->setScale(scale);
    const int cellW = int(extent.size.width * scale) + 2 * kMargin;
    const int cellH = int(extent.size.height * scale) + 2 * kMargin;
    // The extent's top-left corner lands at surface pixel (margin, margin); y is up in design.
    stage.placeOrigin(kMargin - extent.minX() * scale,
                      float(surfaceH - kMargin) + extent.minY() * scale);

    int columns = 1;
    for (const SPX_Action& action : data.actions) {
        columns = std::max(columns, int(action.sequence.size()));
    }
    const int rows = std::max(1, int(data.actions.size()));
    const int sheetW = columns * cellW, sheetH = rows * cellH;
    std::vector<uint8_t> sheet(size_t(sheetW) * sheetH * 4, 0);

    for (int a = 0; a < int(data.actions.size()); ++a) {
        sprite->SetAction(a, true);
        for (int s = 0; s < sprite->GetSequenceCount(); ++s) {
            sprite->SetSequenceIndex(s);
            renderer.beginFrame();
            stage.scene()->visit(eng::Mat4());
            renderer.endFrame();
            const std::vector<uint8_t> frame = renderer.readPixels();
            for (int y = 0; y < cellH; ++y) {
                const uint8_t* from = frame.data() + (size_t(y) * surfaceW) * 4;
                uint8_t* to =
                    sheet.data() + ((size_t(a) * cellH + y) * sheetW + size_t(s) * cellW) * 4;
                std::copy(from, from + size_t(cellW) * 4, to);
            }
        }
    }
    if (!eng::writePng(path, sheetW, sheetH, sheet.data())) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace spxview
