// Path splitting and joining, and the one-byte string conversions.
#include <gtest/gtest.h>

#include "TestStreams.h"

namespace {

// Holds owning copies of the four parts, so they outlive the local buffers they are read from.
struct Split {
    std::wstring drive, dir, fname, ext;
};

// wsplitpath is given no buffer sizes, so a test path must fit these arrays with its terminating
// null: 7 characters of drive, 511 of each other part.
Split split(const std::wstring& path) {
    wchar_t drive[8], dir[512], fname[512], ext[512];
    wsplitpath(path.c_str(), drive, dir, fname, ext);
    return {drive, dir, fname, ext};
}

}  // namespace

TEST(Wsplitpath, SplitsIntoFourParts) {
    struct Case {
        const wchar_t* path;
        Split expected;
    };
    // In every row the four parts joined together give the path back. The last dot of the name
    // starts the extension, and a dot in a directory does not count, as "a.b/c" shows. A colon
    // after the drive position also starts an extension, unless a dot came first: "file:x" gives
    // ":x", but "file.txt:stream" gives ".txt:stream".
    const Case cases[] = {
        {L"C:/dir/sub/file.tar.gz", {L"C:", L"/dir/sub/", L"file.tar", L".gz"}},
        {L"file", {L"", L"", L"file", L""}},
        {L"dir/", {L"", L"dir/", L"", L""}},
        {L"a.b/c", {L"", L"a.b/", L"c", L""}},
        {L"d:\\win\\name.txt", {L"d:", L"\\win\\", L"name", L".txt"}},
        {L"mixed\\dirs/x.y", {L"", L"mixed\\dirs/", L"x", L".y"}},
        {L".hidden", {L"", L"", L"", L".hidden"}},
        {L"a/b.", {L"", L"a/", L"b", L"."}},
        {L"", {L"", L"", L"", L""}},
        {L"C:", {L"C:", L"", L"", L""}},
        {L"dir/file.txt:stream", {L"", L"dir/", L"file", L".txt:stream"}},
        {L"dir/file:x", {L"", L"dir/", L"file", L":x"}},
    };
    for (const Case& c : cases) {
        const Split got = split(c.path);
        EXPECT_EQ(got.drive, c.expected.drive) << c.path;
        EXPECT_EQ(got.dir, c.expected.dir) << c.path;
        EXPECT_EQ(got.fname, c.expected.fname) << c.path;
        EXPECT_EQ(got.ext, c.expected.ext) << c.path;
    }
}

TEST(Wsplitpath, OutputsMayBeLeftOut) {
    wchar_t dir[64], fname[64];
    wsplitpath(L"C:/x/y.z", nullptr, dir, fname, nullptr);
    EXPECT_EQ(std::wstring(dir), L"C:/x/") << "without a drive output the prefix stays in dir";
    EXPECT_EQ(std::wstring(fname), L"y");
    wchar_t ext[64];
    wsplitpath(L"C:/x/y.z", nullptr, nullptr, nullptr, ext);
    EXPECT_EQ(std::wstring(ext), L".z");
}

TEST(PathUtilities, AbsoluteAndRelativePaths) {
    // Each result is the base without its closing separator, then the relative path without its
    // leading dot: "/data/game" + "/x.png".
    EXPECT_EQ(GE_GetAbsolutePath(L"./x.png", L"/data/game/"), L"/data/game/x.png");
    EXPECT_EQ(GE_GetAbsolutePath(L"./a/b", L"C:\\res\\"), L"C:\\res/a/b");
    EXPECT_EQ(GE_GetAbsolutePath(L"", L"/d/"), L"/d") << "an empty relative path adds nothing";
    EXPECT_EQ(GE_GetAbsolutePath(L"./x", L""), L"/x");

    struct Case {
        const wchar_t* path;
        bool relative;
    };
    // A leading dot is what decides, so "a/." is not relative here.
    for (const Case c : {Case{L"", false}, Case{L"./a", true}, Case{L"/a", false},
                         Case{L"..", true}, Case{L"a/.", false}}) {
        EXPECT_EQ(GE_IsRelativePath(c.path), c.relative) << c.path;
    }
}

TEST(PathUtilities, FilePathJoinsDriveAndDirectory) {
    EXPECT_EQ(GE_GetFilePath(L"C:/dir/sub/file.tar.gz"), L"C:/dir/sub/");
    EXPECT_EQ(GE_GetFilePath(L"/data/game/x.png"), L"/data/game/");
    EXPECT_EQ(GE_GetFilePath(L"x.png"), L"");
    // The directory part is empty, so the drive stands alone with no separator added.
    EXPECT_EQ(GE_GetFilePath(L"D:name"), L"D:");
}

TEST(PathUtilities, LongDirectoriesAreCutShort) {
    // A directory of 300 characters: the directory part keeps 255, the joined result 255.
    const std::wstring dir = std::wstring(299, L'd') + L"/";
    EXPECT_EQ(GE_GetFilePath(dir + L"f.txt"), std::wstring(255, L'd'));
    // The two drive characters use up part of the 255, which leaves room for 253 of the directory.
    EXPECT_EQ(GE_GetFilePath(L"C:" + dir + L"f.txt"), L"C:" + std::wstring(253, L'd'));
    const std::wstring exact = std::wstring(254, L'e') + L"/";
    EXPECT_EQ(GE_GetFilePath(exact + L"f"), exact) << "255 characters fit";
}

TEST(StringConversions, OneBytePerCharacter) {
    // Only the low byte survives: 0x263A becomes 0x3A.
    EXPECT_EQ(GE_U2A(std::wstring(1, wchar_t(0x263A))), std::string("\x3A"));
    EXPECT_EQ(GE_U2A(L"ab\u00E9"), std::string("ab\xE9"));
    EXPECT_EQ(GE_A2U(std::string("\xE9")), std::wstring(1, wchar_t(0xE9)));
    // The explicit length 3 keeps the embedded null, which would otherwise end the string after
    // "a".
    EXPECT_EQ(GE_A2U(std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
    std::string all;
    // The counter is an int because a char could not reach 256 to end the loop.
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(GE_U2A(GE_A2U(all)), all);
    EXPECT_EQ(GE_A2U(all)[255], wchar_t(255)) << "no sign extension";
}
