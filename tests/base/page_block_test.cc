#include "base/page_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace scrimlet::base {
namespace {

TEST(PageBlockTest, HandsOutAlignedPiecesUntilFull) {
  EXPECT_EQ(PageBlock::Make(PageBlock::kSmallestBlock - 1), nullptr);  // the heap does as well

  const std::shared_ptr<PageBlock> block = PageBlock::Make(PageBlock::kSmallestBlock);
  ASSERT_NE(block, nullptr);
  const size_t size = block->size();
  ASSERT_GE(size, PageBlock::kSmallestBlock);

  auto* first = static_cast<char*>(block->Take(3, 1));
  auto* second = static_cast<char*>(block->Take(8, 8));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(second) % 8, 0U);
  EXPECT_GE(second, first + 3);
  first[0] = 'x';  // mapped and writable
  second[7] = 'y';

  // The rest to the last byte, then nothing; a request past the end (or
  // one whose size wraps) is refused, not cut.
  EXPECT_EQ(block->Take(size, 1), nullptr);
  EXPECT_EQ(block->Take(SIZE_MAX, 1), nullptr);
  auto* rest = static_cast<char*>(block->Take(size - 16, 1));
  ASSERT_NE(rest, nullptr);
  EXPECT_TRUE(block->Holds(rest + size - 17));
  EXPECT_FALSE(block->Holds(rest + size - 16));
  EXPECT_EQ(block->Take(1, 1), nullptr);
}

TEST(PageBlockTest, ContainersSpillToTheHeapAndCopiesOwnTheirMemory) {
  using Vector = std::vector<int64_t, BlockAllocator<int64_t>>;
  const size_t in_block = PageBlock::kSmallestBlock / sizeof(int64_t);
  Vector assigned;
  std::unique_ptr<Vector> constructed;
  {
    Vector values{BlockAllocator<int64_t>(PageBlock::Make(PageBlock::kSmallestBlock))};
    ASSERT_NE(values.get_allocator().block(), nullptr);
    values.reserve(in_block / 2);
    EXPECT_TRUE(values.get_allocator().block()->Holds(values.data()));
    // Twice the block's room: the growth goes to the heap with every value.
    for (size_t i = 0; i < 2 * in_block; ++i) values.push_back(static_cast<int64_t>(i));
    EXPECT_FALSE(values.get_allocator().block()->Holds(values.data()));
    values.resize(in_block / 4);
    values.shrink_to_fit();
    assigned = values;
    constructed = std::make_unique<Vector>(values);
    EXPECT_EQ(constructed->get_allocator().block(), nullptr);
  }  // the block goes: no copy may have been in it
  for (const Vector* copy : {&assigned, constructed.get()}) {
    ASSERT_EQ(copy->size(), in_block / 4);
    for (size_t i = 0; i < copy->size(); ++i) ASSERT_EQ((*copy)[i], static_cast<int64_t>(i));
  }
}

}  // namespace
}  // namespace scrimlet::base
