/*
 * Reads a binary animation file into lists of bitmaps, tile sets, frames and actions, and attaches
 * textures to the bitmaps. ReadData finds and checks the file, then readSections walks the stream
 * once from front to back, the small readers each consuming one record. Failures travel in two
 * ways: wrong values come back as result codes, while negative counts are thrown and caught in
 * ReadData. Once everything is read, bitmap ids are turned into list positions and checkReferences
 * tests the indices between the lists. LoadBitmap comes after that, because it needs the bitmap
 * list.
 */
#include "spx/SPX_Data.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/resources/FileUtils.h"
#include "io/IO_InputBuffer.h"
#include "io/IO_InputDataStream.h"
#include "spx/SPX_Texture.h"

namespace {

constexpr int kMagic = 0x53505833;  // "SPX3"
constexpr int kMinVersion = 10;
constexpr int kMaxVersion = 12;
constexpr int kModeGrid = 1;
constexpr int kModeList = 2;
constexpr int kKindTile = 1;
// 127 bytes, leaving one for the terminating zero.
constexpr size_t kNameCapacity = sizeof(SPX_Action::name) - 1;
constexpr size_t kPathBuffer = 512;

// A negative count cannot size a list; ends the load like a read past the end.
struct BadCount {};

int readCount(IO_InputDataStream& in) {
    const int count = in.ReadShort();
    // Turned into a size for resize, a negative number would become a huge one.
    if (count < 0) {
        throw BadCount{};
    }
    return count;
}

// Corners x1, y1, x2, y2 as origin and size.
eng::Rect readCorners(IO_InputDataStream& in) {
    // Read in separate statements because C++ does not fix the order in which function arguments
    // are evaluated. Corners 10, 20, 50, 80 give origin (10, 20) and size 40 by 60.
    const float x1 = in.ReadShort();
    const float y1 = in.ReadShort();
    const float x2 = in.ReadShort();
    const float y2 = in.ReadShort();
    return eng::Rect(x1, y1, x2 - x1, y2 - y1);
}

int readBitmap(IO_InputDataStream& in, SPX_Bitmap& bitmap) {
    bitmap.id = in.ReadShort();
    bitmap.extraA = in.ReadShort();
    bitmap.extraB = in.ReadShort();
    // Has no bad values to report; the result is there so that it fits readSection like the other
    // readers.
    return SPX_OK;
}

int readTileSet(IO_InputDataStream& in, SPX_TileSet& set) {
    set.mode = in.ReadByte();
    if (set.mode != kModeGrid && set.mode != kModeList) {
        return SPX_BAD_KIND;
    }
    set.bitmapId = in.ReadShort();
    if (set.mode == kModeGrid) {
        set.gridA = in.ReadShort();
        set.gridB = in.ReadShort();
        set.gridC = in.ReadShort();
        set.gridD = in.ReadShort();
        // A grid has no tile records in the file: gridC 4 and gridD 3 count as 12 tiles while the
        // tiles list stays empty.
        set.tileCount = set.gridC * set.gridD;
        return SPX_OK;
    }
    set.tileCount = readCount(in);
    set.tiles.resize(set.tileCount);
    for (SPX_Tile& tile : set.tiles) {
        const eng::Rect r = readCorners(in);
        tile.origin = r.origin;
        tile.size = r.size;
    }
    return SPX_OK;
}

int readElement(IO_InputDataStream& in, std::unique_ptr<SPX_Element>& slot) {
    // Records carry no length, so an unknown kind cannot be skipped and ends the load.
    if (in.ReadByte() != kKindTile) {
        return SPX_BAD_KIND;
    }
    auto element = std::make_unique<SPX_TileElement>();
    element->elementValue = in.ReadInt();
    element->tileSetIndex = in.ReadShort();
    element->tileIndex = in.ReadShort();
    element->transform = in.ReadByte();
    element->position.x = in.ReadShort();
    element->position.y = in.ReadShort();
    // The slot receives the element only when it is complete; if a read throws before this, the
    // unique_ptr frees it.
    slot = std::move(element);
    return SPX_OK;
}

int readFrame(IO_InputDataStream& in, SPX_Frame& frame) {
    frame.frameValue = in.ReadInt();
    frame.bounds = readCorners(in);
    frame.elements.resize(readCount(in));
    for (std::unique_ptr<SPX_Element>& slot : frame.elements) {
        if (const int result = readElement(in, slot); result != SPX_OK) {
            return result;
        }
    }
    frame.collideRects.resize(readCount(in));
    for (eng::Rect& rect : frame.collideRects) {
        // The origin's y is the lower edge in picture coordinates, so that flipping y later
        // gives the bottom-left corner.
        const float x1 = in.ReadShort();
        const float y1 = in.ReadShort();
        const float x2 = in.ReadShort();
        const float y2 = in.ReadShort();
        // Corners 10, 20, 50, 80 become origin (10, 80) and size 40 by 60, where readCorners would
        // give origin (10, 20).
        rect = eng::Rect(x1, y2, x2 - x1, y2 - y1);
    }
    return SPX_OK;
}

int readAction(IO_InputDataStream& in, SPX_Action& action) {
    const size_t length = static_cast<size_t>(in.ReadByte());
    const size_t kept = length < kNameCapacity ? length : kNameCapacity;
    char bytes[256];
    // The full length is consumed even when the name is cut, so that the stream stands at the next
    // field. Of a 200-byte name 200 bytes are read, 127 kept, and the zero goes to name[127].
    in.ReadFull(bytes, static_cast<int>(length));
    std::memcpy(action.name, bytes, kept);  // a longer name keeps its first 127 bytes
    action.name[kept] = '\0';
    // One flag for the whole action: without it the file holds no delays and each stepDelay keeps
    // its default of 0.
    const bool hasDelays = in.ReadByte() == 1;
    action.bounds = readCorners(in);
    action.sequence.resize(readCount(in));
    for (SPX_SequenceItem& item : action.sequence) {
        item.frameIndex = in.ReadShort();
        if (hasDelays) {
            item.stepDelay = in.ReadInt();
        }
    }
    return SPX_OK;
}

// Sizes list to a count read from the stream and fills it record by record.
template <class T, class Reader>
int readSection(IO_InputDataStream& in, std::vector<T>& list, Reader reader) {
    list.resize(readCount(in));
    for (T& record : list) {
        if (const int result = reader(in, record); result != SPX_OK) {
            return result;
        }
    }
    return SPX_OK;
}

}  // namespace

void SPX_Bitmap::SetTexture(eng::Texture2D* newTexture) {
    // The bitmap has to take its reference before the caller's is given back; the other way round,
    // the texture could lose its last reference in between.
    texture = newTexture;           // the bitmap's own reference
    SPX_DeleteTexture(newTexture);  // the caller's, now that the bitmap holds one
}

SPX_Action::SPX_Action() : name{} {}

// After a failure the lists may be partly filled, so the object is to be dropped rather than used.
// name is set only on success.
int SPX_Data::ReadData(const char* fileName) {
    if (fileName == nullptr) {
        return SPX_NOT_FOUND;
    }
    const std::string path = eng::FileUtils::instance()->fullPathForFilename(fileName);
    if (path.empty()) {
        return SPX_NOT_FOUND;
    }
    const auto bytes = eng::FileUtils::readFileAtPath(path);
    if (!bytes || bytes->empty()) {
        return SPX_READ_FAILED;
    }
    if (!eng::FileUtils::instance()->acceptContent(fileName, *bytes)) {
        return SPX_NOT_FOUND;  // a damaged file counts as missing; it was named once
    }
    IO_InputBuffer buffer;
    if (!buffer.Open(bytes->data(), static_cast<int>(bytes->size()))) {
        return SPX_NOT_FOUND;
    }
    // Locals are destroyed in reverse order, so the stream goes before the buffer it was opened
    // on, and the buffer before the bytes.
    IO_InputDataStream in;
    if (!in.Open(&buffer)) {
        return SPX_READ_FAILED;
    }
    int result = SPX_READ_FAILED;
    try {
        result = readSections(in);
    } catch (...) {
        // Reading past the end, a negative count or a failed allocation: all the same here.
        return SPX_READ_FAILED;
    }
    if (result != SPX_OK) {
        return result;
    }
    name = fileName;
    return SPX_OK;
}

int SPX_Data::readSections(IO_InputDataStream& in) {
    if (in.ReadInt() != kMagic) {
        return SPX_BAD_HEADER;
    }
    // The version is checked but not kept: 10, 11 and 12 are read with the same layout.
    const int version = in.ReadByte();
    if (version < kMinVersion || version > kMaxVersion) {
        return SPX_BAD_HEADER;
    }
    // The sections carry no tags; this order is the file's layout. After the first error the
    // remaining ones are not read.
    int result = readSection(in, bitmaps, readBitmap);
    if (result == SPX_OK) {
        result = readSection(in, tileSets, readTileSet);
    }
    if (result == SPX_OK) {
        result = readSection(in, frames, readFrame);
    }
    if (result == SPX_OK) {
        result = readSection(in, actions, readAction);
    }
    if (result != SPX_OK) {
        return result;
    }
    for (SPX_TileSet& set : tileSets) {
        // Tile sets name their bitmap by id, not by position: with bitmap ids 7 and 9, a set
        // asking for 9 gets index 1.
        set.bitmapIndex = GetBitmapIndex(set.bitmapId);
        if (set.bitmapIndex < 0) {
            return SPX_NO_SUCH_BITMAP;
        }
    }
    return checkReferences();
}

// Playback and drawing index the lists without further checks, so a file whose elements or
// steps point outside them is refused as unreadable.
int SPX_Data::checkReferences() const {
    for (const SPX_Frame& frame : frames) {
        for (const auto& element : frame.elements) {
            const auto* tile = dynamic_cast<const SPX_TileElement*>(element.get());
            if (tile == nullptr) {
                continue;
            }
            if (tile->tileSetIndex < 0 || tile->tileSetIndex >= static_cast<int>(tileSets.size())) {
                return SPX_READ_FAILED;
            }
            const SPX_TileSet& set = tileSets[tile->tileSetIndex];
            // Indices run from 0, so a set of 5 tiles accepts 0 to 4.
            const int limit =
                set.mode == kModeList ? static_cast<int>(set.tiles.size()) : set.tileCount;
            if (tile->tileIndex < 0 || tile->tileIndex >= limit) {
                return SPX_READ_FAILED;
            }
        }
    }
    for (const SPX_Action& action : actions) {
        for (const SPX_SequenceItem& item : action.sequence) {
            if (item.frameIndex < 0 || item.frameIndex >= static_cast<int>(frames.size())) {
                return SPX_READ_FAILED;
            }
        }
    }
    return SPX_OK;
}

int SPX_Data::LoadBitmap(const char* picture) {
    if (picture == nullptr) {
        return SPX_OK;
    }
    const char* png = std::strstr(picture, ".png");
    // Length of the part before ".png". With several bitmaps "npc_1.png" has a stem of 5, and the
    // bitmap with id 2 looks for "npc_12.png".
    const int stem =
        png != nullptr ? static_cast<int>(png - picture) : static_cast<int>(std::strlen(picture));
    for (SPX_Bitmap& bitmap : bitmaps) {
        // Cleared first, so that a bitmap skipped below does not keep its former texture.
        bitmap.SetTexture(nullptr);
        char path[kPathBuffer];
        int written = 0;
        if (bitmaps.size() == 1) {
            written = png != nullptr ? std::snprintf(path, sizeof path, "%s", picture)
                                     : std::snprintf(path, sizeof path, "%s.png", picture);
        } else {
            written = std::snprintf(path, sizeof path, "%.*s%d.png", stem, picture, bitmap.id);
        }
        // A path cut short would name some other picture; the bitmap stays without one.
        if (written < 0 || static_cast<size_t>(written) >= sizeof path) {
            continue;
        }
        bitmap.SetTexture(SPX_CreateTexture(path));
    }
    return SPX_OK;
}

int SPX_Data::LoadBitmap(const char* picture, int bitmapId) {
    const int index = GetBitmapIndex(bitmapId);
    if (index < 0) {
        return SPX_NO_SUCH_BITMAP;
    }
    // A null picture takes the texture away without a replacement.
    bitmaps[index].SetTexture(picture != nullptr ? SPX_CreateTexture(picture) : nullptr);
    return SPX_OK;
}

int SPX_Data::GetActionIndex(const char* actionName) const {
    if (actionName == nullptr) {
        return -1;
    }
    for (size_t i = 0; i < actions.size(); ++i) {
        // Stored names end at 127 bytes, so a longer actionName never matches, even if its start
        // does.
        if (std::strcmp(actions[i].name, actionName) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SPX_Data::GetBitmapIndex(int id) const {
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        if (bitmaps[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
