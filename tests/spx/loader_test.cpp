// The loader: every result code, the records it fills, both layouts of sequence items, the
// reference checks that keep malformed files out, how pictures are named, and frames owning
// their elements.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "helpers/SpxAssets.h"

using namespace spx_test;

namespace {

// Most tests start from smallFile(), change the description in memory, and pass it to codeOf,
// which writes it out, loads it and returns the result code. The loaded records stay in data_ for
// the checks that follow, until the next codeOf call replaces them. Tests of damaged or missing
// files go to assets_ directly, because a File description cannot express a cut in the middle of a
// record. A failed load still yields a data object, with an empty name, so tests read the name to
// tell the outcomes apart. The frame ownership test needs no file and runs outside the fixture.
class Loader : public ::testing::Test {
protected:
    // The same file name is used for each call, so a later call overwrites the earlier file. The
    // code starts at -1, a value no case expects, so a load that left it unset would fail the
    // comparison.
    int codeOf(const File& f) {
        assets_.put("t.sprite", f);
        int code = -1;
        data_ = assets_.load("t.sprite", &code);
        return code;
    }
    SpxAssets assets_;
    // Declared after assets_, so it is destroyed first and the data is released while the helper
    // still exists.
    eng::RefPtr<SPX_Data> data_;
};

TEST_F(Loader, ResultCodes) {
    struct Case {
        const char* what;
        std::function<void(File&)> change;
        int code;
    };
    // The changes depend on the shape of smallFile(): three frames, so frame 3 is the first
    // missing one, and two tiles in tile set 0, so tile 2 is. A tile count of 0x8000 is -32768
    // when read as a signed 16-bit number.
    const Case cases[] = {
        {"valid file", [](File&) {}, 0},
        {"trailing bytes are ignored", [](File& f) { f.trailing = "garbage"; }, 0},
        {"magic SPX2", [](File& f) { f.magic = 0x53505832; }, 12},
        {"version 9", [](File& f) { f.version = 9; }, 12},
        {"version 13", [](File& f) { f.version = 13; }, 12},
        {"version 10", [](File& f) { f.version = 10; }, 0},
        {"tile set names a missing bitmap",
         [](File& f) {
             f.bitmaps = {{0}, {1}};
             // Tile sets name a bitmap by id, and 3 matches neither 0 nor 1.
             f.tileSets[0].bitmapId = 3;
         },
         4},
        {"tile set mode 3", [](File& f) { f.tileSets[0].mode = 3; }, 7},
        {"element kind 2", [](File& f) { f.frames[1].elements[0].kind = 2; }, 7},
        {"negative frame count", [](File& f) { f.negativeFrameCount = -1; }, 11},
        {"negative tile count", [](File& f) { f.tileSets[0].tileCountOverride = 0x8000; }, 11},
        {"tile count beyond the data", [](File& f) { f.tileSets[0].tileCountOverride = 3; }, 11},
        {"element names a missing tile set", [](File& f) { f.frames[0].elements[0].tileSet = 1; },
         11},
        {"element names a missing tile", [](File& f) { f.frames[0].elements[0].tile = 2; }, 11},
        {"negative tile index", [](File& f) { f.frames[0].elements[0].tile = -1; }, 11},
        {"negative tile set index", [](File& f) { f.frames[0].elements[0].tileSet = -1; }, 11},
        {"step names a missing frame", [](File& f) { f.actions[2].steps[1].frame = 3; }, 11},
        {"negative frame index", [](File& f) { f.actions[2].steps[1].frame = -1; }, 11},
        {"grid tile set: index below gridC x gridD",
         [](File& f) {
             f.tileSets.push_back({1, 0, {0, 0, 2, 3}, {}, -1});
             // The grid 2 x 3 gives six tiles, so 5 is the last valid index although the set lists
             // no rectangles.
             f.frames[0].elements[0] = {1, 0, 1, 5, 0, 0, 0};
         },
         0},
        {"grid tile set: index at gridC x gridD",
         [](File& f) {
             f.tileSets.push_back({1, 0, {0, 0, 2, 3}, {}, -1});
             // Index 6 is one past the end of the same six-tile grid.
             f.frames[0].elements[0] = {1, 0, 1, 6, 0, 0, 0};
         },
         11},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps one change from leaking into the next.
        File f = smallFile();
        c.change(f);
        EXPECT_EQ(codeOf(f), c.code) << c.what;
        EXPECT_EQ(data_->name, c.code == 0 ? "t.sprite" : "") << c.what;
    }
}

TEST_F(Loader, FilesThatCannotBeRead) {
    int code = -1;
    EXPECT_FALSE(assets_.load("missing.sprite", &code)->name.size());
    EXPECT_EQ(code, 5);
    assets_.writeBytes("empty.sprite", "");
    assets_.load("empty.sprite", &code);
    // An empty file exists and can be opened, so it counts as malformed (11), not as unreadable
    // (5).
    EXPECT_EQ(code, 11);

    // Cut inside the frame section: the header, bitmaps and tile sets are complete.
    const std::string whole = bytes(smallFile());
    // Adds up to 36 bytes: magic, version, bitmap count, one bitmap, tile set count, then one tile
    // set with its mode, bitmap id, tile count and two 8-byte tiles. It must follow any change to
    // smallFile() or the layout, or the cuts land elsewhere.
    const size_t frameSection = 4 + 1 + 2 + 6 + 2 + (1 + 2 + 2 + 2 * 8);
    // Cuts fall inside the magic, at bytes 41 and 66, and just before the final byte, which shows
    // that even the last field must be complete.
    for (size_t cut : {size_t(3), frameSection + 5, frameSection + 30, whole.size() - 1}) {
        assets_.writeBytes("cut.sprite", whole.substr(0, cut));
        eng::RefPtr<SPX_Data> data = assets_.load("cut.sprite", &code);
        EXPECT_EQ(code, 11) << "cut at " << cut;
        EXPECT_EQ(data->name, "") << "cut at " << cut;
    }
}

TEST_F(Loader, RecordsHoldWhatTheFileSays) {
    File f = smallFile();
    f.bitmaps = {{7, -3, 300}};
    // Both sets name bitmap id 7, which the loader turns into index 0.
    f.tileSets = {{2, 7, {}, {{0, 0, 4, 4}, {4, 1, 9, 6}}, -1}, {1, 7, {2, 3, 4, 5}, {}, -1}};
    f.frames[1].elements.push_back({1, -77, 0, 1, 5, 12, -34});
    ASSERT_EQ(codeOf(f), 0);
    const SPX_Data& d = *data_;

    ASSERT_EQ(d.bitmaps.size(), 1u);
    EXPECT_EQ(d.bitmaps[0].id, 7);
    EXPECT_EQ(d.bitmaps[0].extraA, -3);
    EXPECT_EQ(d.bitmaps[0].extraB, 300);
    EXPECT_EQ(d.bitmaps[0].texture, nullptr);  // pictures come with LoadBitmap

    ASSERT_EQ(d.tileSets.size(), 2u);
    EXPECT_EQ(d.tileSets[0].mode, 2);
    EXPECT_EQ(d.tileSets[0].bitmapIndex, 0);
    EXPECT_EQ(d.tileSets[0].tileCount, 2);
    // Tiles are stored in the file as corners: (4, 1, 9, 6) becomes origin (4, 1) and size 9 - 4
    // by 6 - 1.
    EXPECT_EQ(d.tileSets[0].tiles[1], eng::Rect(4, 1, 5, 5));
    EXPECT_EQ(d.tileSets[1].mode, 1);
    EXPECT_EQ(d.tileSets[1].gridB, 3);
    // Computed from the last two grid numbers, 4 x 5, since a grid set has no tile list.
    EXPECT_EQ(d.tileSets[1].tileCount, 20);
    EXPECT_TRUE(d.tileSets[1].tiles.empty());

    ASSERT_EQ(d.frames.size(), 3u);
    EXPECT_EQ(d.frames[2].frameValue, 102);
    EXPECT_EQ(d.frames[2].bounds, eng::Rect(-5, -20, 30, 20));
    // Corners (-10, -40, 10, 0): origin (x1, y2), size (20, 40).
    EXPECT_EQ(d.frames[0].collideRects.at(0), eng::Rect(-10, 0, 20, 40));
    ASSERT_EQ(d.frames[1].elements.size(), 2u);
    const auto* e = dynamic_cast<const SPX_TileElement*>(d.frames[1].elements[1].get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->elementValue, -77);
    EXPECT_EQ(e->tileSetIndex, 0);
    EXPECT_EQ(e->tileIndex, 1);
    EXPECT_EQ(e->transform, 5);
    EXPECT_EQ(e->position, eng::Point(12, -34));
}

// An element that counts the live ones, to see who frees them.
struct CountedElement : SPX_Element {
    static inline int alive = 0;
    CountedElement() { ++alive; }
    ~CountedElement() override { --alive; }
};

TEST(SpxFrame, OwnsItsElementsThroughMovesAndFreesThemOnce) {
    {
        std::vector<SPX_Frame> frames(1);
        frames[0].elements.push_back(std::make_unique<CountedElement>());
        frames[0].elements.push_back(nullptr);  // null entries are allowed and skipped
        frames[0].elements.push_back(std::make_unique<CountedElement>());
        frames.resize(64);  // reallocation moves the frame
        ASSERT_EQ(CountedElement::alive, 2);
        SPX_Frame kept = std::move(frames[0]);
        frames.clear();
        EXPECT_EQ(CountedElement::alive, 2) << "the moved-to frame holds them";
        kept.Render(nullptr, 0, 0);  // the base element draws nothing; nulls are skipped
        kept = SPX_Frame();
        EXPECT_EQ(CountedElement::alive, 0) << "replacing a frame frees its elements";
        // Leaves one live element in the frame, so the end of the block tests the destructor as
        // well as the assignment.
        kept.elements.push_back(std::make_unique<CountedElement>());
    }
    EXPECT_EQ(CountedElement::alive, 0);
}

TEST_F(Loader, SequenceItemsWithAndWithoutDelays) {
    // Each action is followed by another, so a misread item size would garble the next one.
    File f = smallFile();
    // The second field says whether the items carry delays. 70000 does not fit in 16 bits and -5
    // needs a sign, so a narrower or unsigned read would show.
    f.actions = {
        {"plain", false, {1, 2, 3, 4}, {{2, 0}, {1, 0}}},
        {"timed", true, {}, {{0, 70000}, {2, -5}}},
        {"plain", false, {}, {{1, 0}}},
    };
    ASSERT_EQ(codeOf(f), 0);
    ASSERT_EQ(data_->actions.size(), 3u);
    const SPX_Action& plain = data_->actions[0];
    EXPECT_STREQ(plain.name, "plain");
    EXPECT_EQ(plain.bounds, eng::Rect(1, 2, 2, 2));
    ASSERT_EQ(plain.sequence.size(), 2u);
    EXPECT_EQ(plain.sequence[0].frameIndex, 2);
    EXPECT_EQ(plain.sequence[0].stepDelay, 0);
    const SPX_Action& timed = data_->actions[1];
    ASSERT_EQ(timed.sequence.size(), 2u);
    EXPECT_EQ(timed.sequence[0].stepDelay, 70000);
    EXPECT_EQ(timed.sequence[1].frameIndex, 2);
    EXPECT_EQ(timed.sequence[1].stepDelay, -5);
    EXPECT_EQ(data_->actions[2].sequence.at(0).frameIndex, 1);
    EXPECT_EQ(data_->GetActionIndex("plain"), 0);  // the first of two equal names
    EXPECT_EQ(data_->GetActionIndex("timed"), 1);
    EXPECT_EQ(data_->GetActionIndex("Timed"), -1);
    // No action here has an empty name; when one does, as in ActionNames, the lookup finds it.
    EXPECT_EQ(data_->GetActionIndex(""), -1);
}

TEST_F(Loader, ActionNames) {
    File f = smallFile();
    f.actions[0].name = "";
    f.actions[1].name = std::string(200, 'x') + "!";  // 201 bytes
    ASSERT_EQ(codeOf(f), 0);
    EXPECT_EQ(data_->GetActionIndex(""), 0);
    // The stored name keeps the first 127 bytes, and lookups match that shortened form.
    EXPECT_EQ(std::string(data_->actions[1].name), std::string(127, 'x'));
    EXPECT_EQ(data_->GetActionIndex(std::string(127, 'x').c_str()), 1);
    // The rest of the long name was read and dropped: the next action is intact.
    EXPECT_STREQ(data_->actions[2].name, "die");
    EXPECT_EQ(data_->actions[2].sequence.size(), 2u);
}

TEST_F(Loader, BitmapLookup) {
    File f = smallFile();
    f.bitmaps = {{2}, {5}, {2}};
    f.tileSets[0].bitmapId = 5;
    ASSERT_EQ(codeOf(f), 0);
    EXPECT_EQ(data_->GetBitmapIndex(2), 0);
    EXPECT_EQ(data_->GetBitmapIndex(5), 1);
    EXPECT_EQ(data_->GetBitmapIndex(3), -1);
    // The tile set keeps the position of bitmap id 5, not the id itself.
    EXPECT_EQ(data_->tileSets[0].bitmapIndex, 1);
}

TEST_F(Loader, PictureNames) {
    for (const char* png : {"hero.png", "hero2.png", "hero5.png", "x0.png"}) {
        assets_.writeSolidPng(png, 2, 2, qm_test::kRed);
    }
    // Must outlive the cases, which keep only a pointer to its characters.
    const std::string tooLong(600, 'a');
    struct Case {
        std::vector<int> ids;
        const char* picture;
        std::vector<const char*> expected;  // one per bitmap, "" = no texture
    };
    // A lone bitmap with id 0 uses the picture name as given, adding .png if it is absent. With
    // several bitmaps the id goes before the extension: ids 2 and 5 with "hero.png" give hero2.png
    // and hero5.png, and there id 0 is written out too, as in x0.png.
    const Case cases[] = {
        {{0}, "hero", {"hero.png"}},
        {{0}, "hero.png", {"hero.png"}},
        {{2, 5}, "hero.png", {"hero2.png", "hero5.png"}},
        {{2, 5}, "hero", {"hero2.png", "hero5.png"}},
        {{0, 3}, "x.png", {"x0.png", ""}},  // x3.png does not exist
        {{0}, "absent", {""}},
        {{0}, tooLong.c_str(), {""}},  // does not fit the path buffer
    };
    for (const Case& c : cases) {
        File f = smallFile();
        f.bitmaps.clear();
        for (int id : c.ids) {
            f.bitmaps.push_back({id});
        }
        // The tile set has to name a bitmap that exists, or the load would stop with code 4 before
        // any picture is tried.
        f.tileSets[0].bitmapId = c.ids[0];
        ASSERT_EQ(codeOf(f), 0);
        // A picture that cannot be found is not reported here: the result is still 0 and only the
        // null texture shows it.
        EXPECT_EQ(data_->LoadBitmap(c.picture), 0);
        for (size_t i = 0; i < c.ids.size(); ++i) {
            eng::Texture2D* t = data_->bitmaps[i].texture;
            const std::string want = c.expected[i];
            SCOPED_TRACE(std::string(c.picture).substr(0, 20) + " bitmap " + std::to_string(i));
            if (want.empty()) {
                EXPECT_EQ(t, nullptr);
                continue;
            }
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->sourcePath(), assets_.file(want));
            EXPECT_TRUE(t->isAntiAliased());
        }
    }
}

TEST_F(Loader, ReplacingOneBitmapsPicture) {
    assets_.writeSolidPng("a.png", 2, 2, qm_test::kRed);
    assets_.writeSolidPng("b.png", 2, 2, qm_test::kGreen);
    File f = smallFile();
    f.bitmaps = {{2}, {5}};
    f.tileSets[0].bitmapId = 5;
    ASSERT_EQ(codeOf(f), 0);
    // The second argument is a bitmap id, and an unknown one gives the same code 4 as a tile set
    // with a missing bitmap.
    EXPECT_EQ(data_->LoadBitmap("a.png", 3), 4);
    EXPECT_EQ(data_->LoadBitmap("b.png", 5), 0);
    EXPECT_EQ(data_->bitmaps[0].texture, nullptr);
    ASSERT_NE(data_->bitmaps[1].texture, nullptr);
    EXPECT_EQ(data_->bitmaps[1].texture->sourcePath(), assets_.file("b.png"));

    // A bitmap holds its texture: it survives the cache dropping it, until the data goes.
    eng::AutoreleasePool::instance()->drain();
    const long before = eng::Ref::liveCount();
    eng::TextureCache::instance()->removeAllTextures();
    EXPECT_EQ(eng::Ref::liveCount(), before);
    // This has to follow the emptying of the cache: with the cache still holding the texture, the
    // count would drop by one instead of two.
    data_.reset();
    EXPECT_EQ(eng::Ref::liveCount(), before - 2);  // the data and its texture
}

}  // namespace
