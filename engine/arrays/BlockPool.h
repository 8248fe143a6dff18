#pragma once

#include <cstddef>
#include <cstdint>

// The small blocks of one Lua state, carved from one address range reserved for it.
// A full collection walks every object of the state; kept side by side instead of
// spread among the blocks of the whole process, they share cache lines and pages, and
// a host collecting many states after every callback waits much less on memory.
//
// Blocks come in classes 8 bytes apart up to `kLargest`, aligned as Lua's own objects
// need (to 8 bytes, the strictest of their members). A block given back waits for
// the next one of its class; the range itself is touched page by page as it is first
// used and returned to the system only as a whole. When it is used up, Take returns
// null and the caller takes the block elsewhere. One thread at a time.
class BlockPool {
public:
    static constexpr std::size_t kLargest = 512;

    explicit BlockPool(std::size_t reserve);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // A block of at least `size` bytes (1 to kLargest), aligned to 8; null when the
    // range has no room left for one of its class.
    void* Take(std::size_t size);

    // Gives back a block of this pool that holds at least `size` bytes (any size the
    // block was taken or kept with since, never more than its class).
    void Give(void* block, std::size_t size);

    bool Holds(const void* block) const {
        const auto address = reinterpret_cast<std::uintptr_t>(block);
        return address - reinterpret_cast<std::uintptr_t>(begin) < reserved;
    }

    // Whether a block taken for `taken` bytes can hold `wanted` bytes as it is.
    static bool SameClass(std::size_t taken, std::size_t wanted) {
        return wanted <= kLargest && ClassOf(taken) == ClassOf(wanted);
    }

private:
    static constexpr std::size_t kGrain = 8;
    static constexpr std::size_t kClasses = kLargest / kGrain;

    static std::size_t ClassOf(std::size_t size) { return (size - 1) / kGrain; }

    struct FreeBlock {
        FreeBlock* next;
    };

    char* begin = nullptr;
    char* top = nullptr;  // below: blocks handed out at least once; above: untouched
    std::size_t reserved = 0;
    FreeBlock* freeBlocks[kClasses] = {};
};
