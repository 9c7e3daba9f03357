// Memory for a large set of objects that is filled all at once, such as
// the lines of a season read from its file.
//
// A fresh heap block of megabytes is faulted in 4 KiB at a time as it is
// first written, and on a virtual machine each fault costs more than
// filling the page. A PageBlock takes its memory from the system aligned
// for transparent huge pages and maps all of it in one call.

#ifndef SCRIMLET_BASE_PAGE_BLOCK_H_
#define SCRIMLET_BASE_PAGE_BLOCK_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

namespace scrimlet::base {

// Hands its memory out front to back and gives nothing back before the
// whole block goes. Not for use by two threads at once.
class PageBlock {
 public:
  // Below this a block gains nothing over the heap.
  static constexpr size_t kSmallestBlock = size_t{1} << 20;

  // A block of at least `bytes`, or nullptr when `bytes` is below
  // kSmallestBlock or the system refuses the memory (the caller then uses
  // the heap).
  static std::shared_ptr<PageBlock> Make(size_t bytes);

  PageBlock(const PageBlock&) = delete;
  PageBlock& operator=(const PageBlock&) = delete;
  ~PageBlock();

  // `bytes` aligned to `align` (a power of two no larger than a page), or
  // nullptr when the block has no room left.
  void* Take(size_t bytes, size_t align);
  bool Holds(const void* p) const;
  size_t size() const { return size_; }

 private:
  PageBlock(char* begin, size_t size) : begin_(begin), size_(size) {}

  char* begin_;
  size_t size_;
  size_t used_ = 0;
};

// A standard allocator that takes from a PageBlock while it has room and
// from the heap otherwise. Memory of the block is released with the block,
// which every allocator taken from it keeps alive. A copy of a container
// goes to the heap: it has no business holding the original's block.
template <class T>
class BlockAllocator {
 public:
  using value_type = T;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;

  BlockAllocator() = default;
  explicit BlockAllocator(std::shared_ptr<PageBlock> block) : block_(std::move(block)) {}
  template <class U>
  BlockAllocator(const BlockAllocator<U>& other) : block_(other.block()) {}  // NOLINT

  T* allocate(size_t n) {
    if (block_ && n <= SIZE_MAX / sizeof(T)) {
      if (void* p = block_->Take(n * sizeof(T), alignof(T))) return static_cast<T*>(p);
    }
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) noexcept {
    if (block_ && block_->Holds(p)) return;
    std::allocator<T>().deallocate(p, n);
  }

  BlockAllocator select_on_container_copy_construction() const { return BlockAllocator(); }
  const std::shared_ptr<PageBlock>& block() const { return block_; }

  template <class U>
  bool operator==(const BlockAllocator<U>& other) const {
    return block_ == other.block();
  }

 private:
  std::shared_ptr<PageBlock> block_;
};

}  // namespace scrimlet::base

#endif  // SCRIMLET_BASE_PAGE_BLOCK_H_
