/*
 * Hands out blocks by moving a top pointer up through one reserved range, and recycles given-back
 * blocks through one singly linked free list per 8-byte class, with the link stored in the free
 * block itself. Under AddressSanitizer every block not currently handed out stays poisoned, so
 * touching one is reported.
 */
#include "engine/arrays/BlockPool.h"

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define POOL_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define POOL_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define POOL_POISON(block, size) ((void)(block), (void)(size))
#define POOL_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

BlockPool::BlockPool(std::size_t reserve) {
    // Address space only: the system backs a page when the pool first writes to it.
    void* range = mmap(nullptr, reserve, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (range == MAP_FAILED)
        return;  // an empty pool: every Take fails and the caller takes blocks elsewhere
    begin = top = static_cast<char*>(range);
    reserved = reserve;
    POOL_POISON(begin, reserve);
}

BlockPool::~BlockPool() {
    if (begin) {
        POOL_UNPOISON(begin, reserved);
        munmap(begin, reserved);
    }
}

void* BlockPool::Take(std::size_t size) {
    const std::size_t kind = ClassOf(size);
    // Class 0 covers 1 to 8 bytes and so on: a 13-byte request is class 1 and takes 16 bytes.
    const std::size_t bytes = (kind + 1) * kGrain;
    if (FreeBlock* block = freeBlocks[kind]) {
        // Unpoisoned before block->next is read, since the link lives inside the poisoned block.
        POOL_UNPOISON(block, bytes);
        freeBlocks[kind] = block->next;
        return block;
    }
    // With a failed reservation both terms are 0, so every request fails here.
    if (reserved - static_cast<std::size_t>(top - begin) < bytes)
        return nullptr;
    void* block = top;
    top += bytes;
    POOL_UNPOISON(block, bytes);
    return block;
}

void BlockPool::Give(void* block, std::size_t size) {
    const std::size_t kind = ClassOf(size);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = freeBlocks[kind];
    freeBlocks[kind] = free;
    // Poisoned only after the link is written, since the write would otherwise be reported.
    POOL_POISON(block, (kind + 1) * kGrain);
}
