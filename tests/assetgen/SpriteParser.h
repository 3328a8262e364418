// A small reader of the soldier animation format, written from the format's description and
// independent of the generator, shared by the generated-content tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "io/io.h"

namespace assetgen_test {

struct Rect {
    int x1, y1, x2, y2;
};

struct Element {
    int kind, tileSet, tile, transform, x, y;
};

struct Frame {
    Rect bounds;
    std::vector<Element> elements;
    std::vector<Rect> boxes;
};

// The delay is 0 when the action stores none.
struct Step {
    int frame, delay;
};

struct Action {
    std::string name;
    int hasDelays;
    std::vector<Step> steps;
};

// The tile list stays empty for mode 1, which has no rectangles in the data.
struct TileSet {
    int mode, bitmapId;
    std::vector<Rect> tiles;
};

// After a complete parse, trailingBytes tells how much data was left unread; 0 means that the
// sections filled the data exactly.
struct Animation {
    int magic = 0, version = 0;
    std::vector<int> bitmapIds;
    std::vector<TileSet> tileSets;
    std::vector<Frame> frames;
    std::vector<Action> actions;
    int trailingBytes = 0;
};

// One statement for each value fixes the order of the reads. As arguments of a single function
// call they could be evaluated in any order.
inline Rect readRect(IO_InputDataStream& in) {
    Rect r;
    r.x1 = in.ReadShort();
    r.y1 = in.ReadShort();
    r.x2 = in.ReadShort();
    r.y2 = in.ReadShort();
    return r;
}

// The format's sections in file order; throws IO_Exception when the data ends early.
inline Animation parse(const std::vector<char>& bytes) {
    IO_InputBuffer buffer;
    IO_InputDataStream in;
    EXPECT_TRUE(buffer.Open(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_TRUE(in.Open(&buffer));
    Animation a;
    a.magic = in.ReadInt();
    a.version = in.ReadByte();
    // The count is read once, in the loop's initialiser, before the entries. A zero or negative
    // count gives no entries.
    for (int i = 0, n = in.ReadShort(); i < n; ++i) {
        a.bitmapIds.push_back(in.ReadShort());
        in.ReadShort();
        in.ReadShort();
    }
    for (int i = 0, n = in.ReadShort(); i < n; ++i) {
        TileSet s;
        s.mode = in.ReadByte();
        s.bitmapId = in.ReadShort();
        // Mode 1 stores four shorts where other modes store a counted list of rectangles. They are
        // read and dropped so that the next tile set starts at the right byte.
        if (s.mode == 1) {
            for (int k = 0; k < 4; ++k) {
                in.ReadShort();
            }
        } else {
            for (int t = 0, count = in.ReadShort(); t < count; ++t) {
                s.tiles.push_back(readRect(in));
            }
        }
        a.tileSets.push_back(s);
    }
    for (int i = 0, n = in.ReadShort(); i < n; ++i) {
        Frame f;
        in.ReadInt();
        f.bounds = readRect(in);
        for (int e = 0, count = in.ReadShort(); e < count; ++e) {
            Element el;
            el.kind = in.ReadByte();
            in.ReadInt();
            el.tileSet = in.ReadShort();
            el.tile = in.ReadShort();
            el.transform = in.ReadByte();
            el.x = in.ReadShort();
            el.y = in.ReadShort();
            f.elements.push_back(el);
        }
        for (int b = 0, count = in.ReadShort(); b < count; ++b) {
            f.boxes.push_back(readRect(in));
        }
        a.frames.push_back(f);
    }
    for (int i = 0, n = in.ReadShort(); i < n; ++i) {
        Action act;
        const int length = in.ReadByte();
        // The name has a length byte in front and no terminator, so the string is sized first and
        // then filled in place.
        act.name.resize(length);
        in.ReadFull(act.name.data(), length);
        act.hasDelays = in.ReadByte();
        readRect(in);
        for (int s = 0, count = in.ReadShort(); s < count; ++s) {
            Step step{in.ReadShort(), 0};
            // The delay is present in the data just for this flag value; reading it otherwise
            // would swallow the next step's frame number.
            if (act.hasDelays == 1) {
                step.delay = in.ReadInt();
            }
            act.steps.push_back(step);
        }
        a.actions.push_back(act);
    }
    a.trailingBytes = in.GetInputSize() - in.GetPosition();
    return a;
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty vector and no
// failure here.
inline std::vector<char> readFile(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace assetgen_test
