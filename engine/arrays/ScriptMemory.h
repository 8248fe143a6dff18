#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "engine/arrays/BlockPool.h"

// The most memory that one strategy's script may take: the heap of its Lua state and
// the storage of the arrays it makes, together. One value for every strategy, set here.
inline constexpr std::size_t SCRIPT_MEMORY_LIMIT = std::size_t{1} << 30;

// What an array throws when its storage would pass its script's limit; scripts read it
// as "not enough memory", the text of Lua's own memory error.
class ScriptMemoryExhausted : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "not enough memory"; }
};

// The memory one script holds against its limit. A script that asks for more gets a
// memory error in its own call, and the host and the other strategies carry on.
class ScriptMemory {
public:
    explicit ScriptMemory(std::size_t limit) : limit(limit), pool(kPoolReserve) {}
    ScriptMemory(const ScriptMemory&) = delete;
    ScriptMemory& operator=(const ScriptMemory&) = delete;

    // The allocation function of a Lua state (lua_Alloc) whose user data is a
    // ScriptMemory: every block counts, and a block that would pass the limit is refused.
    // Small blocks come from the state's own pool while it has room.
    static void* Allocate(void* memory, void* block, std::size_t oldSize, std::size_t newSize);

    // False, with nothing taken, when `bytes` more would pass the limit.
    bool Take(std::size_t bytes);
    void Give(std::size_t bytes);
    std::size_t Used() const { return used; }
    std::size_t Left() const { return limit - used; }

    // The memory of the script running on this thread now, or null outside scripts.
    static const std::shared_ptr<ScriptMemory>& Running();

    // Makes `memory` the running one for the scope's lifetime (scopes nest).
    class Scope {
    public:
        explicit Scope(std::shared_ptr<ScriptMemory> memory);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<ScriptMemory> previous;
    };

private:
    // Address space for one state's small blocks; pages are backed as they are used.
    static constexpr std::size_t kPoolReserve = std::size_t{1} << 20;

    void* Resize(void* block, std::size_t oldSize, std::size_t newSize);
    void Release(void* block, std::size_t size);

    std::size_t limit;
    std::size_t used = 0;
    BlockPool pool;
};

// The share of a script's memory that one array's storage holds: taken from the script
// running when the array was made (none outside scripts), given back as the array
// shrinks or goes.
class MemoryCharge {
public:
    MemoryCharge() : memory(ScriptMemory::Running()) {}
    // A share of `memory`; none without one.
    explicit MemoryCharge(std::shared_ptr<ScriptMemory> memory) : memory(std::move(memory)) {}
    ~MemoryCharge() { Set(0); }
    MemoryCharge(MemoryCharge&& other) noexcept;
    MemoryCharge& operator=(MemoryCharge&& other) noexcept;
    MemoryCharge(const MemoryCharge&) = delete;
    MemoryCharge& operator=(const MemoryCharge&) = delete;

    // Holds `bytes` in all from now on. Throws ScriptMemoryExhausted, holding what it
    // held, when the script's memory cannot give that much.
    void Set(std::size_t bytes);
    std::size_t Held() const { return held; }

private:
    std::shared_ptr<ScriptMemory> memory;
    std::size_t held = 0;
};

// Resizes an array's storage to `count` elements (new ones are `fill`), its charge
// holding exactly that storage. Throws ScriptMemoryExhausted, changing nothing, when the
// script's memory cannot give that much.
template <class T>
void ResizeCharged(std::vector<T>& values, std::size_t count, const T& fill, MemoryCharge& charge) {
    charge.Set(count * sizeof(T));
    if (count < values.size()) {
        values.resize(count);
        values.shrink_to_fit();  // the storage given back is really freed
        return;
    }
    try {
        values.reserve(count);
    } catch (...) {
        charge.Set(values.capacity() * sizeof(T));
        throw;
    }
    values.resize(count, fill);
}
