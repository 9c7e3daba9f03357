#include "base/page_block.h"

#include <sys/mman.h>

#include <cstdint>

namespace scrimlet::base {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

size_t RoundUp(size_t value, size_t unit) { return (value + unit - 1) / unit * unit; }

}  // namespace

std::shared_ptr<PageBlock> PageBlock::Make(size_t bytes) {
  if (bytes < kSmallestBlock || bytes > SIZE_MAX / 2) return nullptr;
  const size_t size = RoundUp(bytes, kHugePage);
  // Over-ask by one huge page so that an aligned run can be cut out of it.
  const size_t asked = size + kHugePage;
  void* mapped = ::mmap(nullptr, asked, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  char* const raw = static_cast<char*>(mapped);
  char* const begin = reinterpret_cast<char*>(RoundUp(reinterpret_cast<uintptr_t>(raw), kHugePage));
  if (begin > raw) ::munmap(raw, static_cast<size_t>(begin - raw));
  char* const end = begin + size;
  if (end < raw + asked) ::munmap(end, static_cast<size_t>(raw + asked - end));
    // Both are advice: a kernel without them still gives working memory,
    // only slower to fill.
#if defined(MADV_HUGEPAGE)
  (void)::madvise(begin, size, MADV_HUGEPAGE);
#endif
#if defined(MADV_POPULATE_WRITE)
  (void)::madvise(begin, size, MADV_POPULATE_WRITE);
#endif
  return std::shared_ptr<PageBlock>(new PageBlock(begin, size));
}

PageBlock::~PageBlock() { ::munmap(begin_, size_); }

void* PageBlock::Take(size_t bytes, size_t align) {
  const size_t start = RoundUp(used_, align);
  if (start > size_ || bytes > size_ - start) return nullptr;
  used_ = start + bytes;
  return begin_ + start;
}

bool PageBlock::Holds(const void* p) const {
  const auto at = reinterpret_cast<uintptr_t>(p);
  const auto begin = reinterpret_cast<uintptr_t>(begin_);
  return at >= begin && at - begin < size_;
}

}  // namespace scrimlet::base
