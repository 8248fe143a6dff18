// The key sequence behaves as a std::vector of the same keys: a seeded random run of
// insertions and erasures, kept in ascending order as a sorted list's keys are, is done
// to both, and after each step the sequence must hold what the vector holds and find
// each place in any range as std::upper_bound finds it. The run grows the sequence over
// many blocks, splits them, and empties some of them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "window/lists/KeySequence.h"

namespace {

class KeySequenceTest : public ::testing::Test {
protected:
    // Keys come from a small range, so that runs of equal keys cross block boundaries.
    double NewKey() { return static_cast<double>(generator() % 400); }

    void Insert() {
        const double key = NewKey();
        const size_t place = static_cast<size_t>(
            std::upper_bound(oracle.begin(), oracle.end(), key) - oracle.begin());
        keys.insert(place, key);
        oracle.insert(oracle.begin() + static_cast<std::ptrdiff_t>(place), key);
    }

    void Erase() {
        if (oracle.empty())
            return;
        // Often a run from one place, so that whole blocks empty.
        const size_t at = generator() % 4 == 0 ? oracle.size() / 3 : generator() % oracle.size();
        keys.erase(at);
        oracle.erase(oracle.begin() + static_cast<std::ptrdiff_t>(at));
    }

    void ExpectSame(int step) {
        ASSERT_EQ(keys.size(), oracle.size()) << "at step " << step;
        // Keys read one by one first: a sequence whose block starts went wrong fails
        // here, before a copy that trusts them.
        for (size_t index = 0; index < oracle.size(); index += 1 + index / 8)
            ASSERT_EQ(keys[index], oracle[index]) << "index " << index << " at step " << step;
        if (!oracle.empty()) {
            ASSERT_EQ(keys[oracle.size() - 1], oracle.back()) << "at step " << step;
        }
        std::vector<double> all;
        keys.CopyTo(0, keys.size(), all);
        ASSERT_EQ(all, oracle) << "at step " << step;
        if (oracle.empty())
            return;
        for (int probe = 0; probe < 8; ++probe) {
            const size_t first = generator() % (oracle.size() + 1);
            const size_t last = first + generator() % (oracle.size() - first + 1);
            const size_t index = generator() % oracle.size();
            ASSERT_EQ(keys[index], oracle[index]) << "at step " << step;
            // A key of the list itself, one between two keys, and one beyond every key.
            for (const double key : {oracle[index], oracle[index] + 0.5, -1.0, 1000.0}) {
                const auto begin = oracle.begin();
                const auto expected = static_cast<size_t>(
                    std::upper_bound(begin + static_cast<std::ptrdiff_t>(first),
                                     begin + static_cast<std::ptrdiff_t>(last), key) -
                    begin);
                ASSERT_EQ(keys.UpperBound(first, last, key, std::less<double>()), expected)
                    << "key " << key << " in [" << first << ", " << last << ") at step " << step;
            }
        }
        std::vector<double> copied;
        const size_t first = generator() % (oracle.size() + 1);
        const size_t last = first + generator() % (oracle.size() - first + 1);
        keys.CopyTo(first, last, copied);
        ASSERT_EQ(copied, std::vector<double>(oracle.begin() + static_cast<std::ptrdiff_t>(first),
                                              oracle.begin() + static_cast<std::ptrdiff_t>(last)))
            << "at step " << step;
    }

    std::mt19937 generator{7};
    KeySequence keys;
    std::vector<double> oracle;
};

TEST_F(KeySequenceTest, GrowsAndShrinksAsAVector) {
    for (int step = 0; step < 6000; ++step) {
        // Growing for the first half, shrinking for the second.
        if (generator() % 10 < (step < 3000 ? 8u : 2u))
            Insert();
        else
            Erase();
        if (step % 50 == 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectSame(step));
        }
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSame(6000));
    while (!oracle.empty())
        Erase();
    ASSERT_NO_FATAL_FAILURE(ExpectSame(6001));
    Insert();  // into an empty sequence again
    ASSERT_NO_FATAL_FAILURE(ExpectSame(6002));
}

TEST_F(KeySequenceTest, BuiltFromAVector) {
    // Up to hundreds of blocks, whose starts stand in groups of 32 blocks: changes near
    // a group's boundaries and in its last block move the later groups' starts.
    for (const size_t size : {0u, 1u, 191u, 192u, 193u, 1000u, 6143u, 6144u, 6145u, 40000u}) {
        oracle.clear();
        for (size_t index = 0; index < size; ++index)
            oracle.push_back(NewKey());
        std::sort(oracle.begin(), oracle.end());
        keys = KeySequence(oracle);
        SCOPED_TRACE(size);
        ASSERT_NO_FATAL_FAILURE(ExpectSame(0));
        for (int step = 1; step < 300; ++step)
            Insert();
        ASSERT_NO_FATAL_FAILURE(ExpectSame(300));
        for (int step = 301; step < 600; ++step)
            Erase();
        ASSERT_NO_FATAL_FAILURE(ExpectSame(600));
    }
}

}  // namespace
