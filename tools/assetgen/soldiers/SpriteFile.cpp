/*
 * Collects animation frames and writes a whole sprite file into a byte vector. Frames are stored
 * once and actions refer to them by index, so the writer puts out tiles, then frames, then
 * actions, each list led by its count. Fields have no tags, so a reader depends on this exact
 * order and on the width of each field. Values that don't fit throw rather than wrap.
 */
#include "soldiers/SpriteFile.h"

#include <algorithm>
#include <stdexcept>

#include "io/io.h"

namespace assetgen {

namespace {

constexpr int kMagic = 0x53505833;  // "SPX3"
constexpr int kVersion = 12;
constexpr int kListMode = 2;
constexpr int kTileElement = 1;

// Counts pass through here too, so a list may hold at most 32767 entries.
short toShort(int v) {
    if (v < -32768 || v > 32767) {
        throw std::out_of_range("animation value outside 16 bits");
    }
    return static_cast<short>(v);
}

void writeCorners(IO_OutputDataStream& out, const Corners& c) {
    out.WriteShort(toShort(c.x1));
    out.WriteShort(toShort(c.y1));
    out.WriteShort(toShort(c.x2));
    out.WriteShort(toShort(c.y2));
}

void writeFrame(IO_OutputDataStream& out, const SpriteFrame& f) {
    out.WriteInt(0);
    writeCorners(out, f.bounds);
    out.WriteShort(toShort(static_cast<int>(f.elements.size())));
    for (const TileElement& e : f.elements) {
        out.WriteByte(kTileElement);
        out.WriteInt(0);
        out.WriteShort(0);  // the one tile set
        out.WriteShort(toShort(e.tile));
        out.WriteByte(static_cast<char>(e.transform));
        out.WriteShort(toShort(e.x));
        out.WriteShort(toShort(e.y));
    }
    out.WriteShort(toShort(static_cast<int>(f.boxes.size())));
    for (const Corners& b : f.boxes) {
        writeCorners(out, b);
    }
}

void writeAction(IO_OutputDataStream& out, const SpriteFile& file, const SpriteAction& a) {
    // The name's length goes into one signed byte, hence 127. The check for steps has to come
    // before actionBounds, which reads the first step.
    if (a.name.size() > 127 || a.steps.empty()) {
        throw std::invalid_argument("action needs a short name and at least one step");
    }
    out.WriteByte(static_cast<char>(a.name.size()));
    out.WriteFull(a.name.data(), static_cast<int>(a.name.size()));
    // Delays are written for all steps or for none. Steps of 0 and 60 ms set the flag and store
    // both numbers; steps of 0 and 0 clear it and store only frame indexes.
    const bool delays = std::any_of(a.steps.begin(), a.steps.end(),
                                    [](const SpriteStep& s) { return s.delayMs != 0; });
    out.WriteByte(delays ? 1 : 0);
    writeCorners(out, file.actionBounds(a));
    out.WriteShort(toShort(static_cast<int>(a.steps.size())));
    for (const SpriteStep& s : a.steps) {
        out.WriteShort(toShort(s.frame));
        if (delays) {
            out.WriteInt(s.delayMs);
        }
    }
}

}  // namespace

void Corners::unite(const Corners& o) {
    x1 = std::min(x1, o.x1);
    y1 = std::min(y1, o.y1);
    x2 = std::max(x2, o.x2);
    y2 = std::max(y2, o.y2);
}

int SpriteFile::addFrame(const SpriteFrame& frame) {
    // Equal frames share one index, found by a linear search. The second and fourth poses of a
    // breathing loop are the same, for example, and can use one frame.
    const auto it = std::find(frames.begin(), frames.end(), frame);
    if (it != frames.end()) {
        return static_cast<int>(it - frames.begin());
    }
    frames.push_back(frame);
    return static_cast<int>(frames.size()) - 1;
}

Corners SpriteFile::actionBounds(const SpriteAction& action) const {
    // Starting from the first step's bounds, not from a zero box, keeps the origin out of the
    // result unless a frame reaches it.
    Corners c = frames.at(action.steps.front().frame).bounds;
    for (const SpriteStep& s : action.steps) {
        c.unite(frames.at(s.frame).bounds);
    }
    return c;
}

std::vector<uint8_t> serialiseSprite(const SpriteFile& file) {
    IO_OutputBuffer buffer;
    IO_OutputDataStream out;
    if (!buffer.Open(4096) || !out.Open(&buffer)) {
        throw std::runtime_error("cannot open an output buffer");
    }
    try {
        out.WriteInt(kMagic);
        out.WriteByte(kVersion);

        out.WriteShort(1);
        out.WriteShort(toShort(file.bitmapId));
        out.WriteShort(0);
        out.WriteShort(0);

        out.WriteShort(1);
        out.WriteByte(kListMode);
        out.WriteShort(toShort(file.bitmapId));
        out.WriteShort(toShort(static_cast<int>(file.tiles.size())));
        for (const Corners& t : file.tiles) {
            writeCorners(out, t);
        }

        out.WriteShort(toShort(static_cast<int>(file.frames.size())));
        for (const SpriteFrame& f : file.frames) {
            writeFrame(out, f);
        }

        out.WriteShort(toShort(static_cast<int>(file.actions.size())));
        for (const SpriteAction& a : file.actions) {
            writeAction(out, file, a);
        }
    } catch (const IO_Exception& e) {
        throw std::runtime_error("animation write failed, code " + std::to_string(e.GetCode()));
    }
    // The bytes belong to the local buffer, so they are copied out before it goes away.
    const unsigned char* base = buffer.GetBase();
    return std::vector<uint8_t>(base, base + buffer.GetOutputSize());
}

}  // namespace assetgen
