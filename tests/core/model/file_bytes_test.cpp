// Reading a file whole into one buffer of its size: the pieces a reader
// sees, what is read when the file shrinks or grows after it was opened or
// while it is read, and the system's reasons when it cannot be read.
#include "corvane/core/model/file_bytes.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "../temporary_folder.h"

namespace corvane {
namespace {

// Bytes that differ from their neighbours, so that a piece read to the
// wrong place shows.
std::string Numbered(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t at = 0; at < size; ++at) bytes[at] = static_cast<char>('a' + at % 23);
    return bytes;
}

class FileReading : public testing::Test {
protected:
    std::string write(const std::string& bytes) {
        const std::string path = folder_.file("file.bin");
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    TemporaryFolder folder_;
};

TEST_F(FileReading, ReadsTheWholeFileAndShowsEveryPieceWithAllReadBeforeIt) {
    const std::string bytes = Numbered(2 * ReadPieceBytes + 100);
    FileReader reader(write(bytes));
    EXPECT_EQ(reader.size(), bytes.size());
    std::vector<std::string_view> seen;
    const FileBytes file = reader.read([&seen](std::string_view read) { seen.push_back(read); });
    EXPECT_EQ(file.error, "");
    EXPECT_EQ(file.view(), bytes);
    ASSERT_GE(seen.size(), 3u) << "pieces of at most ReadPieceBytes";
    for (std::size_t piece = 0; piece < seen.size(); ++piece) {
        EXPECT_EQ(seen[piece].data(), file.bytes.get());
        EXPECT_EQ(seen[piece], std::string_view(bytes).substr(0, seen[piece].size()));
        if (piece > 0) {
            EXPECT_GT(seen[piece].size(), seen[piece - 1].size());
        }
    }
    EXPECT_EQ(seen.back().size(), bytes.size());
}

TEST_F(FileReading, AnEmptyFileReadsAsNoBytes) {
    const FileBytes file = ReadFileBytes(write(""));
    EXPECT_EQ(file.error, "");
    EXPECT_EQ(file.size, 0u);
}

// The file changes after its size was taken: before the read, or after the
// first piece of it. The buffer holds what the file still has, never more
// than the size taken.
struct FileChange {
    const char* name;
    enum When { BeforeReading, AfterTheFirstPiece } when;
    std::function<void(const std::string& path)> change;
    std::size_t bytesRead;
};

void Resize(const std::string& path, std::size_t size) {
    std::filesystem::resize_file(path, size);
}

void Append(const std::string& path) {
    std::ofstream(path, std::ios::binary | std::ios::app) << std::string(ReadPieceBytes, 'x');
}

TEST_F(FileReading, AFileThatChangesGivesWhatItHoldsUpToItsFirstSize) {
    const std::size_t size = 3 * ReadPieceBytes;
    const FileChange changes[] = {
        {"ShrunkBeforeReading", FileChange::BeforeReading, [](const std::string& path) { Resize(path, 10); },
         10},
        {"EmptiedBeforeReading", FileChange::BeforeReading, [](const std::string& path) { Resize(path, 0); },
         0},
        {"GrownBeforeReading", FileChange::BeforeReading, Append, size},
        {"ShrunkWhileRead", FileChange::AfterTheFirstPiece,
         [](const std::string& path) { Resize(path, ReadPieceBytes + 10); }, ReadPieceBytes + 10},
        {"ShrunkToWhatWasReadWhileRead", FileChange::AfterTheFirstPiece,
         [](const std::string& path) { Resize(path, ReadPieceBytes); }, ReadPieceBytes},
        {"GrownWhileRead", FileChange::AfterTheFirstPiece, Append, size},
    };
    const std::string bytes = Numbered(size);
    for (const FileChange& change : changes) {
        SCOPED_TRACE(change.name);
        const std::string path = write(bytes);
        FileReader reader(path);
        if (change.when == FileChange::BeforeReading) change.change(path);
        bool changed = false;
        const FileBytes file = reader.read([&](std::string_view) {
            if (change.when == FileChange::AfterTheFirstPiece && !changed) change.change(path);
            changed = true;
        });
        EXPECT_EQ(file.error, "");
        EXPECT_EQ(reader.size(), size);
        EXPECT_EQ(file.view(), std::string_view(bytes).substr(0, change.bytesRead));
    }
}

TEST_F(FileReading, AFileThatCannotBeReadGivesTheSystemsReason) {
    const std::string missing = folder_.file("missing.bin");
    FileReader reader(missing);
    EXPECT_EQ(reader.error(), "No such file or directory");
    const FileBytes file = reader.read();
    EXPECT_EQ(file.error, "No such file or directory");
    EXPECT_EQ(file.size, 0u);
    // Windows refuses to open a folder as a file at all.
#if defined(_WIN32)
    EXPECT_EQ(ReadFileBytes(folder_.path()).error, "Permission denied");
#else
    EXPECT_EQ(ReadFileBytes(folder_.path()).error, "Is a directory");
#endif
}

// Pipes, devices and files removed while open are what POSIX systems have.
#if !defined(_WIN32)
// A pipe without a writer and an endless device are refused at once.
TEST_F(FileReading, PipesAndDevicesAreRefused) {
    const std::string pipe = folder_.file("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, std::string("/dev/zero"), std::string("/dev/null")}) {
        const FileBytes file = ReadFileBytes(path);
        EXPECT_EQ(file.error, NotARegularFile) << path;
        EXPECT_EQ(file.size, 0u) << path;
    }
}

// What is opened is read: a file removed, or replaced by a pipe, after it was
// opened and checked still gives the bytes of the file that was checked.
TEST_F(FileReading, AFileRemovedAfterItWasOpenedIsStillReadWhole) {
    const std::string path = folder_.file("going.bin");
    std::ofstream(path, std::ios::binary) << "kept bytes";
    FileReader reader(path);
    ASSERT_EQ(reader.error(), "");
    ASSERT_EQ(std::remove(path.c_str()), 0);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const FileBytes file = reader.read();
    EXPECT_EQ(file.error, "");
    EXPECT_EQ(file.view(), "kept bytes");
}
#endif

}  // namespace
}  // namespace corvane
