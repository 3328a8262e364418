#pragma once

// Builds animation files in memory through the project's own big-endian output stream, so the
// tests describe their fixtures instead of committing binaries. Every field is explicit, which
// lets a test write malformed files as easily as good ones.
#include <cstdint>
#include <string>
#include <vector>

#include "io/IO_OutputBuffer.h"
#include "io/IO_OutputDataStream.h"

namespace spx_test {

struct Corners {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Bitmap {
    int id = 0, extraA = 0, extraB = 0;
};

struct TileSet {
    int mode = 2;
    int bitmapId = 0;
    Corners grid;  // mode 1: gridA..gridD
    std::vector<Corners> tiles;
    int tileCountOverride = -1;  // written instead of tiles.size() when >= 0
};

struct Element {
    int kind = 1;
    int value = 0;
    int tileSet = 0, tile = 0;
    int transform = 0;
    int x = 0, y = 0;
};

struct Frame {
    int value = 0;
    Corners bounds;
    std::vector<Element> elements;
    std::vector<Corners> boxes;
};

struct Step {
    int frame = 0;
    int delay = 0;
};

struct Action {
    std::string name;
    bool hasDelays = false;
    Corners bounds;
    std::vector<Step> steps;
};

struct File {
    int magic = 0x53505833;
    int version = 12;
    std::vector<Bitmap> bitmaps;
    std::vector<TileSet> tileSets;
    std::vector<Frame> frames;
    std::vector<Action> actions;
    int negativeFrameCount = 0;  // when < 0, written as the frame count (frames ignored)
    std::string trailing;        // bytes after the last section
};

inline void corners(IO_OutputDataStream& out, const Corners& c) {
    out.WriteShort(short(c.x1));
    out.WriteShort(short(c.y1));
    out.WriteShort(short(c.x2));
    out.WriteShort(short(c.y2));
}

// The file's bytes.
inline std::string bytes(const File& f) {
    IO_OutputBuffer buffer;
    buffer.Open(1024);
    IO_OutputDataStream out;
    out.Open(&buffer);
    out.WriteInt(f.magic);
    out.WriteByte(char(f.version));
    out.WriteShort(short(f.bitmaps.size()));
    for (const Bitmap& b : f.bitmaps) {
        out.WriteShort(short(b.id));
        out.WriteShort(short(b.extraA));
        out.WriteShort(short(b.extraB));
    }
    out.WriteShort(short(f.tileSets.size()));
    for (const TileSet& s : f.tileSets) {
        out.WriteByte(char(s.mode));
        out.WriteShort(short(s.bitmapId));
        if (s.mode == 1) {
            corners(out, s.grid);
            continue;
        }
        out.WriteShort(short(s.tileCountOverride >= 0 ? s.tileCountOverride : int(s.tiles.size())));
        for (const Corners& t : s.tiles) {
            corners(out, t);
        }
    }
    if (f.negativeFrameCount < 0) {
        out.WriteShort(short(f.negativeFrameCount));
    } else {
        out.WriteShort(short(f.frames.size()));
        for (const Frame& fr : f.frames) {
            out.WriteInt(fr.value);
            corners(out, fr.bounds);
            out.WriteShort(short(fr.elements.size()));
            for (const Element& e : fr.elements) {
                out.WriteByte(char(e.kind));
                out.WriteInt(e.value);
                out.WriteShort(short(e.tileSet));
                out.WriteShort(short(e.tile));
                out.WriteByte(char(e.transform));
                out.WriteShort(short(e.x));
                out.WriteShort(short(e.y));
            }
            out.WriteShort(short(fr.boxes.size()));
            for (const Corners& b : fr.boxes) {
                corners(out, b);
            }
        }
    }
    out.WriteShort(short(f.actions.size()));
    for (const Action& a : f.actions) {
        out.WriteByte(char(a.name.size()));
        out.WriteFull(a.name.data(), int(a.name.size()));
        out.WriteByte(char(a.hasDelays ? 1 : 0));
        corners(out, a.bounds);
        out.WriteShort(short(a.steps.size()));
        for (const Step& s : a.steps) {
            out.WriteShort(short(s.frame));
            if (a.hasDelays) {
                out.WriteInt(s.delay);
            }
        }
    }
    out.WriteFull(f.trailing.data(), int(f.trailing.size()));
    return std::string(reinterpret_cast<const char*>(buffer.GetBase()),
                       size_t(buffer.GetOutputSize()));
}

// A small valid file: one bitmap (id 0), one list tile set of two tiles, three frames of one
// element each (frame i has bounds 10(i+1) x 20 and one box), and three actions: "idle"
// (frames 0, 1, 2), "fire" (frame 1, 50 ms delay), "die" (frames 2, 0).
inline File smallFile() {
    File f;
    f.bitmaps = {{0, 0, 0}};
    f.tileSets = {{2, 0, {}, {{0, 0, 4, 4}, {4, 0, 8, 4}}, -1}};
    for (int i = 0; i < 3; ++i) {
        Frame fr;
        fr.value = 100 + i;
        fr.bounds = {-5, -20, -5 + 10 * (i + 1), 0};
        fr.elements = {{1, 0, 0, i % 2, 0, -2, -4}};
        fr.boxes = {{-10 - i, -40, 10, 0}};
        f.frames.push_back(fr);
    }
    f.actions = {
        {"idle", false, {-5, -20, 5, 0}, {{0, 0}, {1, 0}, {2, 0}}},
        {"fire", true, {}, {{1, 50}}},
        {"die", true, {}, {{2, 0}, {0, 30}}},
    };
    return f;
}

}  // namespace spx_test
