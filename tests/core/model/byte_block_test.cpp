// Blocks of bytes from the heap and mapped by the system: both hold what is
// written to them, and moving one hands its bytes over exactly once.
#include "corvane/core/model/byte_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace corvane {
namespace {

TEST(ByteBlock, BothKindsHoldWhatIsWritten) {
    for (const bool mapped : {false, true}) {
        SCOPED_TRACE(mapped ? "mapped" : "from the heap");
        for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{3} << 20}) {
            ByteBlock block = mapped ? ByteBlock::Mapped(size) : ByteBlock::FromHeap(size);
            ASSERT_EQ(block.size(), size);
            if (size == 0) continue;
            ASSERT_NE(block.data(), nullptr);
            std::memset(block.data(), 'x', size);
            block.data()[size - 1] = 'y';
            EXPECT_EQ(block.data()[0], size > 1 ? 'x' : 'y');
            EXPECT_EQ(block.data()[size - 1], 'y');
        }
    }
}

TEST(ByteBlock, MovingHandsTheBytesOver) {
    ByteBlock first = ByteBlock::Mapped(4096);
    char* bytes = first.data();
    ByteBlock second = std::move(first);
    EXPECT_EQ(first.data(), nullptr);  // NOLINT(bugprone-use-after-move): moving empties it
    EXPECT_EQ(first.size(), 0u);
    EXPECT_EQ(second.data(), bytes);
    ByteBlock third = ByteBlock::FromHeap(10);
    third = std::move(second);
    EXPECT_EQ(third.data(), bytes);
    EXPECT_EQ(third.size(), 4096u);
    third = ByteBlock();
    EXPECT_EQ(third.data(), nullptr);
}

}  // namespace
}  // namespace corvane
