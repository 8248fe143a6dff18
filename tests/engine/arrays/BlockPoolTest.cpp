// A Lua state's pool of small blocks: blocks never overlap, a block given back serves
// the next block of its class, and a pool that is used up says so instead of handing
// out memory outside its range.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "engine/arrays/BlockPool.h"

namespace {

bool Aligned(const void* block) { return reinterpret_cast<std::uintptr_t>(block) % 8 == 0; }

TEST(BlockPoolTest, BlocksOfEverySizeAreAlignedDisjointAndKeepTheirBytes) {
    BlockPool pool(1 << 20);
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    for (std::size_t size = 1; size <= BlockPool::kLargest; ++size) {
        auto* block = static_cast<unsigned char*>(pool.Take(size));
        ASSERT_NE(block, nullptr) << size;
        EXPECT_TRUE(pool.Holds(block)) << size;
        EXPECT_TRUE(Aligned(block)) << size;
        std::memset(block, static_cast<int>(size & 0xff), size);
        blocks.emplace_back(block, size);
    }
    for (const auto& [block, size] : blocks)
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_EQ(block[i], size & 0xff) << "block of " << size << " bytes, byte " << i;
}

TEST(BlockPoolTest, AGivenBlockServesTheNextOfItsClassOnly) {
    BlockPool pool(1 << 20);
    void* first = pool.Take(40);  // the class of 33 to 40 bytes
    void* other = pool.Take(100);
    pool.Give(first, 40);
    EXPECT_NE(pool.Take(32), first);   // a smaller class
    EXPECT_NE(pool.Take(41), first);   // a larger class
    EXPECT_EQ(pool.Take(33), first);   // the same class
    EXPECT_NE(pool.Take(36), first);   // handed out already

    // A block kept on shrinking goes back by the smaller size it was kept with.
    pool.Give(other, 30);
    EXPECT_EQ(pool.Take(25), other);
}

TEST(BlockPoolTest, AUsedUpPoolRefusesUntilABlockComesBack) {
    BlockPool pool(4096);
    std::set<void*> taken;
    while (void* block = pool.Take(64))
        taken.insert(block);
    EXPECT_EQ(taken.size(), 4096u / 64);
    EXPECT_EQ(pool.Take(1), nullptr);

    void* back = *taken.begin();
    pool.Give(back, 64);
    EXPECT_EQ(pool.Take(8), nullptr);  // its class has nothing given back
    EXPECT_EQ(pool.Take(64), back);
}

TEST(BlockPoolTest, OnlyBlocksOfItsOwnRangeAreHeld) {
    BlockPool pool(4096), other(4096);
    void* mine = pool.Take(16);
    void* theirs = other.Take(16);
    void* elsewhere = std::malloc(16);
    EXPECT_TRUE(pool.Holds(mine));
    EXPECT_FALSE(pool.Holds(theirs));
    EXPECT_FALSE(pool.Holds(elsewhere));
    EXPECT_FALSE(pool.Holds(nullptr));
    EXPECT_FALSE(pool.Holds(static_cast<char*>(mine) + 4096));
    std::free(elsewhere);
}

TEST(BlockPoolTest, SameClassTellsWhetherABlockCanStay) {
    struct Case {
        std::size_t taken, wanted;
        bool same;
    } const cases[] = {
        {1, 8, true},     {8, 9, false},     {40, 33, true},  {40, 32, false},
        {505, 512, true}, {512, 513, false}, {600, 600, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlockPool::SameClass(c.taken, c.wanted), c.same) << c.taken << " -> " << c.wanted;
}

}  // namespace
