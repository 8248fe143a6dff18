#include "engine/arrays/ScriptMemory.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

thread_local std::shared_ptr<ScriptMemory> running;

}  // namespace

void* ScriptMemory::Allocate(void* memory, void* block, std::size_t oldSize,
                             std::size_t newSize) {
    auto* self = static_cast<ScriptMemory*>(memory);
    // Without a block, Lua passes the kind of object in oldSize, not a size.
    const std::size_t old = block ? oldSize : 0;
    if (newSize == 0) {
        self->Release(block, old);
        self->Give(old);
        return nullptr;
    }
    if (newSize > old && !self->Take(newSize - old))
        return nullptr;  // Lua collects garbage and tries once more, then raises its error
    void* moved = self->Resize(block, old, newSize);
    if (!moved) {
        if (newSize > old)
            self->Give(newSize - old);
        return nullptr;
    }
    if (newSize < old)
        self->Give(old - newSize);
    return moved;
}

// Lua never asks for the size of a block back: it passes the size it asked for last,
// so a pool block kept on shrinking is given back later by that smaller size.
void* ScriptMemory::Resize(void* block, std::size_t oldSize, std::size_t newSize) {
    if (!block) {
        if (newSize <= BlockPool::kLargest)
            if (void* taken = pool.Take(newSize))
                return taken;
        return std::malloc(newSize);
    }
    if (!pool.Holds(block))
        return std::realloc(block, newSize);
    if (BlockPool::SameClass(oldSize, newSize))
        return block;
    void* moved = newSize <= BlockPool::kLargest ? pool.Take(newSize) : nullptr;
    if (!moved) {
        if (newSize < oldSize)
            return block;  // shrinking never fails: the block stays, a little large
        moved = std::malloc(newSize);
        if (!moved)
            return nullptr;
    }
    std::memcpy(moved, block, newSize < oldSize ? newSize : oldSize);
    pool.Give(block, oldSize);
    return moved;
}

void ScriptMemory::Release(void* block, std::size_t size) {
    if (pool.Holds(block))
        pool.Give(block, size);
    else
        std::free(block);
}

bool ScriptMemory::Take(std::size_t bytes) {
    if (bytes > Left())
        return false;
    used += bytes;
    return true;
}

void ScriptMemory::Give(std::size_t bytes) { used -= bytes < used ? bytes : used; }

const std::shared_ptr<ScriptMemory>& ScriptMemory::Running() { return running; }

ScriptMemory::Scope::Scope(std::shared_ptr<ScriptMemory> memory)
    : previous(std::exchange(running, std::move(memory))) {}

ScriptMemory::Scope::~Scope() { running = std::move(previous); }

MemoryCharge::MemoryCharge(MemoryCharge&& other) noexcept
    : memory(std::move(other.memory)), held(std::exchange(other.held, 0)) {}

MemoryCharge& MemoryCharge::operator=(MemoryCharge&& other) noexcept {
    if (this != &other) {
        Set(0);
        memory = std::move(other.memory);
        held = std::exchange(other.held, 0);
    }
    return *this;
}

void MemoryCharge::Set(std::size_t bytes) {
    if (!memory)
        return;
    if (bytes > held) {
        if (!memory->Take(bytes - held))
            throw ScriptMemoryExhausted();
    } else {
        memory->Give(held - bytes);
    }
    held = bytes;
}
