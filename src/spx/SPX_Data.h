#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/resources/Texture2D.h"
#include "spx/SPX_Transform.h"

class SPX_Sprite;
class IO_InputDataStream;

// Result codes of the loader and of LoadBitmap(picture, id).
enum SPX_Result {
    SPX_OK = 0,
    SPX_NO_SUCH_BITMAP = 4,
    SPX_NOT_FOUND = 5,
    SPX_BAD_KIND = 7,
    SPX_READ_FAILED = 11,
    SPX_BAD_HEADER = 12,
};

// One picture of a file. Its texture belongs to the engine's texture cache; the bitmap holds a
// reference to it until it gives it up (on a new LoadBitmap or on destruction).
class SPX_Bitmap {
public:
    // Gives up the current texture and takes newTexture over with the reference the caller
    // took for it (SPX_CreateTexture's).
    void SetTexture(eng::Texture2D* newTexture);

    int id = 0;
    int extraA = 0;
    int extraB = 0;
    eng::RefPtr<eng::Texture2D> texture;
};

// One rectangle of a picture: origin and size in picture pixels.
struct SPX_Tile : public eng::Rect {
    using eng::Rect::Rect;
};

// A group of tiles cut from one picture: a grid (mode 1, no drawable tiles) or a list (mode 2).
class SPX_TileSet {
public:
    virtual ~SPX_TileSet() = default;

    int mode = 1;
    int bitmapId = 0;
    int bitmapIndex = -1;
    int gridA = 0;
    int gridB = 0;
    int gridC = 0;
    int gridD = 0;
    int tileCount = 0;
    std::vector<SPX_Tile> tiles;
};

// A part of a frame placed at an offset from the sprite origin (y down).
class SPX_Element {
public:
    virtual ~SPX_Element() = default;
    // Draws the part for sprite with the frame at (x, y); the base draws nothing.
    virtual void Render(SPX_Sprite* sprite, float x, float y);

    int elementValue = 0;
    eng::Point position;
    int transform = 0;
};

// A tile of a list-mode tile set, drawn with the element's transform.
class SPX_TileElement : public SPX_Element {
public:
    // Draws tileSets[tileSetIndex].tiles[tileIndex] of the sprite's data.
    void Render(SPX_Sprite* sprite, float x, float y) override;

    int tileSetIndex = 0;
    int tileIndex = 0;
};

// One picture of an animation: placed tiles drawn in order, and collision rectangles stored as
// origin (x1, y2) and size (x2 - x1, y2 - y1) in picture pixels. Owns its elements, so a
// frame moves but does not copy.
class SPX_Frame {
public:
    // Draws every non-null element in list order.
    void Render(SPX_Sprite* sprite, float x, float y);

    int frameValue = 0;
    eng::Rect bounds;
    std::vector<std::unique_ptr<SPX_Element>> elements;
    std::vector<eng::Rect> collideRects;
};

// One step of an action: the frame shown and the extra milliseconds it stays.
struct SPX_SequenceItem {
    int frameIndex = 0;
    int stepDelay = 0;
};

// The ordered steps of an action.
using SPX_FrameSequence = std::vector<SPX_SequenceItem>;

// A named animation: a sequence of frames.
class SPX_Action {
public:
    SPX_Action();

    char name[128];
    eng::Rect bounds;
    SPX_FrameSequence sequence;
};

// One loaded animation file: pictures, tile sets, frames and actions. Filled once by ReadData,
// given its textures once by LoadBitmap, then only read; shared by every sprite that plays it.
class SPX_Data : public eng::Ref {
public:
    SPX_Data() = default;
    ~SPX_Data() override = default;

    // Loads the resource fileName; 0 or an SPX_Result code. Pictures are not loaded here.
    int ReadData(const char* fileName);
    // Gives every bitmap a texture named after picture (one bitmap: picture itself, with
    // ".png" added when missing; several: the part before ".png" plus the bitmap's id); 0.
    int LoadBitmap(const char* picture);
    // Replaces the texture of the bitmap with that id by the picture as named; 4 without it.
    int LoadBitmap(const char* picture, int bitmapId);
    // Index of the first action called name (byte-wise), or -1.
    int GetActionIndex(const char* name) const;
    // Index of the first bitmap with that id, or -1.
    int GetBitmapIndex(int id) const;

    std::string name;
    std::vector<SPX_Bitmap> bitmaps;
    std::vector<SPX_TileSet> tileSets;
    std::vector<SPX_Frame> frames;
    std::vector<SPX_Action> actions;

private:
    int readSections(IO_InputDataStream& in);
    int checkReferences() const;
};
