// File streams: binary round trips, sizes, seeking, wide paths and use while closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "TestStreams.h"

using iotest::Bytes;

namespace fs = std::filesystem;

namespace {

class FileStreamTest : public ::testing::Test {
protected:
    // The folder name joins the test's name and the process id, so tests running in parallel
    // processes do not share files. Anything an earlier process with the same id left there is
    // removed first.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               (std::string("qm_io_") + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The folder's name is plain ASCII, so widening it byte by byte is exact.
    std::wstring path(const std::wstring& name) const {
        return GE_A2U(dir_.string()) + L"/" + name;
    }

    // Reads through the standard library instead of IO_InputFile, so written bytes are checked
    // without relying on the other class under test. A file that cannot be opened gives an empty
    // result.
    static Bytes slurp(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path dir_;
};

}  // namespace

TEST_F(FileStreamTest, WritesAndReadsBackBinary) {
    // Text handling could damage these values: 0 ends a C string, 0x0D 0x0A and 0x1A have a
    // meaning in text modes, and 0xFF must not come back as -1.
    const Bytes data = {0x00, 0xFF, 0x0D, 0x0A, 0x1A, 0x80};
    {
        IO_OutputFile out;
        ASSERT_TRUE(out.Open(path(L"data.bin")));
        EXPECT_EQ(out.Write(0x100 | 0x00), 1) << "the low 8 bits";
        EXPECT_EQ(out.Write(data.data() + 1, 5), 5);
        EXPECT_EQ(out.GetOutputSize(), 6);
        EXPECT_TRUE(out.Flush());
    }
    EXPECT_EQ(slurp(dir_ / "data.bin"), data);

    IO_InputFile in;
    ASSERT_TRUE(in.Open(path(L"data.bin")));
    EXPECT_EQ(in.GetInputSize(), 6);
    EXPECT_EQ(in.Read(), 0x00);
    EXPECT_EQ(in.Read(), 0xFF);
    EXPECT_EQ(in.GetInputSize(), 6) << "measuring the size keeps the position";
    EXPECT_EQ(in.GetPosition(), 2);
    unsigned char block[16] = {};
    // Two of the 6 bytes are already read, so 4 arrive. At the end the one-byte read answers -1
    // but the block read answers 0.
    EXPECT_EQ(in.Read(block, 16), 4);
    EXPECT_EQ((Bytes(block, block + 4)), (Bytes(data.begin() + 2, data.end())));
    EXPECT_EQ(in.Read(), -1);
    EXPECT_EQ(in.Read(block, 16), 0);
    EXPECT_EQ(in.Read(nullptr, 4), 0);
    EXPECT_EQ(in.Read(block, 0), 0);

    EXPECT_EQ(in.Seek(-2, 2), 4);
    EXPECT_EQ(in.Read(), 0x1A);
    EXPECT_EQ(in.Seek(1, 0), 1);
    EXPECT_EQ(in.PeekRead(), 0xFF) << "peeking works because the file seeks";
    EXPECT_EQ(in.GetPosition(), 1);
    // The file answers its current position here, while the memory buffers answer -1 to an unknown
    // origin.
    EXPECT_EQ(in.Seek(0, 9), 1) << "an unknown origin leaves the position";
}

TEST_F(FileStreamTest, OpeningOutputTruncatesAndReopeningCloses) {
    IO_OutputFile out;
    ASSERT_TRUE(out.Open(path(L"a.bin")));
    const unsigned char bytes[] = {1, 2, 3, 4};
    out.Write(bytes, 4);
    ASSERT_TRUE(out.Open(path(L"b.bin"))) << "the first file is closed and kept";
    out.Write(9);
    out.Close();
    EXPECT_EQ(slurp(dir_ / "a.bin"), (Bytes{1, 2, 3, 4}));
    // Opening alone empties the file: the 4 bytes are gone although nothing is written this time.
    ASSERT_TRUE(out.Open(path(L"a.bin")));
    out.Close();
    EXPECT_EQ(fs::file_size(dir_ / "a.bin"), 0u);
}

TEST_F(FileStreamTest, MissingFileDoesNotOpen) {
    IO_InputFile in;
    EXPECT_FALSE(in.Open(path(L"missing.bin")));
    IO_OutputFile out;
    EXPECT_FALSE(out.Open(path(L"no/such/dir.bin")));
    // The explicit length keeps the zero inside the string. Passed on as a C string, the path
    // would end there and name the file "a".
    EXPECT_FALSE(in.Open(std::wstring(L"a\0b", 3))) << "no file is named with a zero";
}

// Characters whose low 8 bits are '/' (0x12F) and '.' (0x22E): the name must stay one file
// name in this folder, stored under its UTF-8 form.
TEST_F(FileStreamTest, WidePathsAreEncodedAsUtf8) {
    const std::wstring name = L"a\u012Fb\u022E\u263A.bin";
    {
        IO_OutputFile out;
        ASSERT_TRUE(out.Open(path(name)));
        out.Write(42);
    }
    // The expected name comes from a UTF-8 literal, so it does not depend on the conversion under
    // test.
    const fs::path expected = dir_ / fs::path(u8"a\u012Fb\u022E\u263A.bin");
    EXPECT_TRUE(fs::is_regular_file(expected));
    EXPECT_FALSE(fs::exists(dir_ / "a")) << "no truncated name was used";
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);

    IO_InputFile in;
    ASSERT_TRUE(in.Open(path(name)));
    EXPECT_EQ(in.Read(), 42);
}

// The failure value depends on the call: the block read and both writes answer 0, the one-byte
// read, the seeks and the sizes answer -1. A 0 from a block read can therefore mean the end or a
// closed file. Close may be called on a stream that was never open.
TEST(FileStreamClosed, EveryOperationAnswersItsFailure) {
    IO_InputFile in;
    unsigned char block[4];
    EXPECT_EQ(in.Read(), -1);
    EXPECT_EQ(in.Read(block, 4), 0);
    EXPECT_EQ(in.Seek(0, 0), -1);
    EXPECT_EQ(in.GetPosition(), -1);
    EXPECT_EQ(in.GetInputSize(), -1);
    EXPECT_EQ(in.PeekRead(), -1);
    EXPECT_EQ(in.Skip(3), -1);
    in.Close();

    IO_OutputFile out;
    EXPECT_EQ(out.Write(1), 0);
    EXPECT_EQ(out.Write(block, 4), 0);
    EXPECT_FALSE(out.Flush());
    EXPECT_EQ(out.GetOutputSize(), -1);
    out.Close();
}
