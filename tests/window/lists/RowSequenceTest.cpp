// The row sequence behaves as a std::vector of the same values: a seeded random run of
// insertions, erasures, appends and clears at every kind of position is done to both,
// and after each step the sequence must hold what the vector holds and answer the
// standard algorithms the same way. The run grows the sequence past several block
// sizes and shrinks it again, so values cross block boundaries and blocks are rebuilt.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "window/lists/RowSequence.h"

namespace {

// Values compare by a key shared by runs of eight values, so that a stable sort has
// ties whose order it must keep.
bool KeyLess(int a, int b) { return a / 8 < b / 8; }

class RowSequenceTest : public ::testing::Test {
protected:
    // Positions that matter: both ends, block boundaries of small and larger blocks
    // (and their neighbours), and anywhere.
    size_t Position(size_t size) {
        if (size == 0)
            return 0;
        switch (generator() % 6) {
        case 0: return 0;
        case 1: return size;
        case 2: {
            const size_t block = size_t{16} << (generator() % 4);
            const size_t boundary = block * (generator() % (size / block + 1));
            const size_t nudged = boundary + generator() % 3;  // one before, at or after it
            return std::min(size, nudged > 0 ? nudged - 1 : 0);
        }
        default: return generator() % (size + 1);
        }
    }

    void Insert() {
        const size_t at = Position(oracle.size());
        const int value = next++;
        const auto placed = sequence.insert(sequence.begin() + static_cast<std::ptrdiff_t>(at), value);
        oracle.insert(oracle.begin() + static_cast<std::ptrdiff_t>(at), value);
        EXPECT_EQ(placed - sequence.begin(), static_cast<std::ptrdiff_t>(at));
        EXPECT_EQ(*placed, value);
    }

    void Erase() {
        if (oracle.empty())
            return;
        const size_t at = std::min(Position(oracle.size()), oracle.size() - 1);
        const auto after = sequence.erase(sequence.begin() + static_cast<std::ptrdiff_t>(at));
        oracle.erase(oracle.begin() + static_cast<std::ptrdiff_t>(at));
        EXPECT_EQ(after - sequence.begin(), static_cast<std::ptrdiff_t>(at));
    }

    void EraseRange() {
        const size_t first = Position(oracle.size());
        const size_t last = first + generator() % (std::min(oracle.size() - first, size_t{64}) + 1);
        const auto from = static_cast<std::ptrdiff_t>(first);
        const auto to = static_cast<std::ptrdiff_t>(last);
        const auto after = sequence.erase(sequence.begin() + from, sequence.begin() + to);
        oracle.erase(oracle.begin() + from, oracle.begin() + to);
        EXPECT_EQ(after - sequence.begin(), from);
    }

    void RemoveIf() {
        const int divisor = 2 + static_cast<int>(generator() % 5);
        const auto gone = [divisor](int value) { return value % divisor == 0; };
        sequence.erase(std::remove_if(sequence.begin(), sequence.end(), gone), sequence.end());
        oracle.erase(std::remove_if(oracle.begin(), oracle.end(), gone), oracle.end());
    }

    void PushBack() {
        const int value = next++;
        sequence.push_back(value);
        oracle.push_back(value);
    }

    void Sort() {
        if (generator() % 2) {
            std::stable_sort(sequence.begin(), sequence.end(), KeyLess);
            std::stable_sort(oracle.begin(), oracle.end(), KeyLess);
        } else {
            std::sort(sequence.begin(), sequence.end());
            std::sort(oracle.begin(), oracle.end());
        }
    }

    // A step of the run: growing, the sequence takes more than it gives; shrinking, the
    // other way round. Ranges and filters take out many values at once.
    void Step(bool growing) {
        const unsigned roll = generator() % 10000;
        const unsigned adds = growing ? 8500 : 3000;
        if (roll < adds / 2)
            Insert();
        else if (roll < adds)
            PushBack();
        else if (roll < 9940)
            Erase();
        else if (roll < 9990)
            EraseRange();
        else if (roll < 9992)
            RemoveIf();
        else
            Sort();
    }

    void ExpectSame(int step) {
        ASSERT_EQ(sequence.size(), oracle.size()) << "step " << step;
        ASSERT_EQ(sequence.empty(), oracle.empty());
        ASSERT_TRUE(std::equal(oracle.begin(), oracle.end(), sequence.begin())) << "step " << step;
        ASSERT_EQ(static_cast<std::vector<int>>(sequence), oracle) << "step " << step;
        if (oracle.empty())
            return;
        const size_t any = generator() % oracle.size();
        EXPECT_EQ(sequence[any], oracle[any]);
        EXPECT_EQ(sequence.at(any), oracle.at(any));
        EXPECT_EQ(sequence.front(), oracle.front());
        EXPECT_EQ(sequence.back(), oracle.back());
        const int sought = oracle[any];
        const RowSequence<int>& constant = sequence;
        EXPECT_EQ(std::find(constant.begin(), constant.end(), sought) - constant.begin(),
                  std::find(oracle.begin(), oracle.end(), sought) - oracle.begin());
        using Backwards = std::reverse_iterator<RowSequence<int>::iterator>;
        EXPECT_TRUE(std::equal(Backwards(sequence.end()), Backwards(sequence.begin()),
                               oracle.rbegin(), oracle.rend()));
        EXPECT_THROW(sequence.at(oracle.size()), std::out_of_range);
    }

    std::mt19937 generator{20261214};
    RowSequence<int> sequence;
    std::vector<int> oracle;
    int next = 0;
};

TEST_F(RowSequenceTest, RandomEditsMatchAVector) {
    // Grows to about 3,500 values (blocks of 16 slots growing to 256) and back, twice,
    // with a clear in between.
    for (int round = 0; round < 2; ++round) {
        for (int step = 0; step < 5000; ++step) {
            Step(true);
            ASSERT_NO_FATAL_FAILURE(ExpectSame(step));
        }
        for (int step = 0; step < 5000; ++step) {
            Step(false);
            ASSERT_NO_FATAL_FAILURE(ExpectSame(step));
        }
        sequence.clear();
        oracle.clear();
        ExpectSame(-1);
    }
}

// Insertions and erasures near either end carry values towards that end, and use up or
// give back the free slots before the first value: runs that crowd one end, empty the
// first block down to one value, and move values from one end to the other.
TEST_F(RowSequenceTest, EditsNearEitherEndMatchAVector) {
    const auto insertAt = [&](size_t at) {
        const int value = next++;
        sequence.insert(sequence.begin() + static_cast<std::ptrdiff_t>(at), value);
        oracle.insert(oracle.begin() + static_cast<std::ptrdiff_t>(at), value);
    };
    const auto eraseAt = [&](size_t at) {
        sequence.erase(sequence.begin() + static_cast<std::ptrdiff_t>(at));
        oracle.erase(oracle.begin() + static_cast<std::ptrdiff_t>(at));
    };
    // Each phase edits around one point, given as a share of the length: at an end, or a
    // quarter of the way in from one, where values cross the blocks before them.
    struct Phase {
        int steps;
        bool insert;
        double at;
        size_t spread;
    };
    const Phase phases[] = {
        {700, true, 0.0, 0},    {300, true, 0.0, 5},   {900, false, 0.0, 3},
        {500, true, 1.0, 0},    {400, false, 1.0, 2},  {600, true, 0.25, 40},
        {600, false, 0.25, 40}, {300, true, 0.75, 40}, {300, false, 0.75, 40},
        {800, false, 0.0, 0},   {300, true, 1.0, 7},
    };
    int step = 0;
    for (const Phase& phase : phases) {
        for (int done = 0; done < phase.steps; ++done, ++step) {
            if (!phase.insert && oracle.empty())
                break;
            const size_t room = phase.insert ? oracle.size() : oracle.size() - 1;
            const auto centre = static_cast<size_t>(phase.at * static_cast<double>(room));
            const size_t nudge = generator() % (phase.spread + 1);
            const size_t at = std::min(room, centre + nudge > phase.spread / 2
                                                 ? centre + nudge - phase.spread / 2
                                                 : 0);
            if (phase.insert)
                insertAt(at);
            else
                eraseAt(at);
            ASSERT_NO_FATAL_FAILURE(ExpectSame(step));
        }
    }
}

TEST_F(RowSequenceTest, SortedSearchesAnswerAsOnAVector) {
    for (int step = 0; step < 3000; ++step)
        Step(true);
    std::stable_sort(sequence.begin(), sequence.end(), KeyLess);
    std::stable_sort(oracle.begin(), oracle.end(), KeyLess);
    ASSERT_EQ(sequence, oracle);
    for (int key = -8; key < next + 16; key += 3) {
        EXPECT_EQ(std::upper_bound(sequence.begin(), sequence.end(), key, KeyLess) - sequence.begin(),
                  std::upper_bound(oracle.begin(), oracle.end(), key, KeyLess) - oracle.begin());
        EXPECT_EQ(std::lower_bound(sequence.cbegin(), sequence.cend(), key, KeyLess) - sequence.cbegin(),
                  std::lower_bound(oracle.begin(), oracle.end(), key, KeyLess) - oracle.begin());
    }
}

TEST_F(RowSequenceTest, BuildsFromAndAssignsFromVectors) {
    std::vector<int> values(1000);
    std::iota(values.begin(), values.end(), 0);
    RowSequence<int> built(values);
    EXPECT_EQ(built, values);
    built = {3, 1, 2};
    EXPECT_EQ(built, (std::vector<int>{3, 1, 2}));
    built.insert(built.begin() + 1, 7);
    EXPECT_EQ(built, (std::vector<int>{3, 7, 1, 2}));
    built = values;
    built.erase(built.begin() + 10, built.end() - 10);
    values.erase(values.begin() + 10, values.end() - 10);
    EXPECT_EQ(built, values);
    EXPECT_NE(built, RowSequence<int>({1, 2}));
}

}  // namespace
