// The sort keys of a long list's rows, one per row in row order, kept for finding where
// a new row goes (see RowPlacement.h). The keys stand in short blocks; beside them, a
// compact list holds each block's first key, and BlockStarts the index of that key. A
// search reads the first keys and then one block; an insertion or erasure moves keys
// inside one block and counts the later blocks' starts one up or down. In a list of
// 10^5 rows that touches a few dozen cache lines where one long sequence would move or
// read hundreds, each of them far from the last.
//
// Index access costs a search among the blocks: the sequence is made for searching and
// for changes one key at a time, not for walking.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "window/lists/BlockStarts.h"

class KeySequence {
public:
    KeySequence() = default;
    explicit KeySequence(const std::vector<double>& keys) { Assign(keys); }

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    void clear() {
        blocks.clear();
        firsts.clear();
        starts.clear();
        count = 0;
    }

    double operator[](size_t index) const {
        const size_t block = BlockOf(index);
        return blocks[block][index - starts[block]];
    }

    // The keys from index `first` to `last`, appended to `out`.
    void CopyTo(size_t first, size_t last, std::vector<double>& out) const {
        while (first < last) {
            const size_t block = BlockOf(first);
            const std::vector<double>& keys = blocks[block];
            const size_t from = first - starts[block];
            const size_t to = std::min(keys.size(), from + (last - first));
            out.insert(out.end(), keys.begin() + Offset(from), keys.begin() + Offset(to));
            first += to - from;
        }
    }

    // The first index in [first, last) whose key `key` comes before, or `last`: where
    // std::upper_bound would put `key` among keys that stand in the order `before`.
    // Keys out of that order give some index in [first, last].
    template <class Before>
    size_t UpperBound(size_t first, size_t last, double key, Before before) const {
        if (first >= last)
            return first;
        // A search over every key, the usual one, needs no search for its ends.
        const size_t firstBlock = first == 0 ? 0 : BlockOf(first);
        const size_t lastBlock = last == count ? blocks.size() - 1 : BlockOf(last - 1);
        // The first block after firstBlock whose first key comes after `key`: the place
        // is in the block before it, or at its start.
        const size_t block =
            firstBlock +
            UpperBoundIn(firsts.data() + firstBlock + 1, lastBlock - firstBlock, key, before);
        const std::vector<double>& keys = blocks[block];
        const size_t start = starts[block];
        const size_t from = std::max(first, start) - start;
        const size_t to = std::min(last - start, keys.size());
        // Every line of the block's range is asked for at once, so that they arrive
        // together instead of one after another as the search narrows; an insertion at
        // the place found then finds them too.
        for (size_t line = from; line < to; line += kKeysPerLine)
            __builtin_prefetch(keys.data() + line);
        if (to > from)
            __builtin_prefetch(keys.data() + to - 1);
        return start + from + UpperBoundIn(keys.data() + from, to - from, key, before);
    }

    void insert(size_t index, double key) {
        if (blocks.empty()) {
            Assign({key});
            return;
        }
        // A key after the last one goes at the end of the last block.
        const size_t block = index == count ? blocks.size() - 1 : BlockOf(index);
        std::vector<double>& keys = blocks[block];
        const size_t offset = index - starts[block];
        keys.insert(keys.begin() + Offset(offset), key);
        if (offset == 0)
            firsts[block] = key;
        ++count;
        starts.Grow(block);
        if (keys.size() >= kMaxBlock)
            Split(block);
    }

    void erase(size_t index) {
        const size_t block = BlockOf(index);
        std::vector<double>& keys = blocks[block];
        keys.erase(keys.begin() + Offset(index - starts[block]));
        --count;
        starts.Shrink(block);
        if (keys.empty()) {
            RemoveBlock(block);
            return;
        }
        firsts[block] = keys.front();
        // A block that shrank small takes in the next one when both fit in one block
        // filled to three quarters, so that the blocks stay few however keys come and go.
        if (keys.size() < kMaxBlock / 4 && block + 1 < blocks.size() &&
            keys.size() + blocks[block + 1].size() <= kFill) {
            keys.insert(keys.end(), blocks[block + 1].begin(), blocks[block + 1].end());
            RemoveBlock(block + 1);
        }
    }

private:
    // A full block splits in two; a new sequence fills its blocks to three quarters, so
    // that the first insertions split none.
    static constexpr size_t kMaxBlock = 256;
    static constexpr size_t kFill = kMaxBlock * 3 / 4;
    static constexpr size_t kKeysPerLine = 64 / sizeof(double);

    static std::ptrdiff_t Offset(size_t index) { return static_cast<std::ptrdiff_t>(index); }

    // std::upper_bound over `size` keys, without a branch that depends on them: a
    // search for a new row's place goes either way at random. The keys of the next two
    // steps are fetched while this one is taken.
    template <class Before>
    static size_t UpperBoundIn(const double* keys, size_t size, double key, Before before) {
        if (size == 0)
            return 0;
        const double* base = keys;
        while (size > 1) {
            const size_t half = size / 2;
            __builtin_prefetch(base + half / 2);
            __builtin_prefetch(base + half + half / 2);
            base = before(key, base[half]) ? base : base + half;
            size -= half;
        }
        return static_cast<size_t>(base - keys) + (before(key, *base) ? 0 : 1);
    }

    // The block that holds index `index` (< size).
    size_t BlockOf(size_t index) const { return starts.BlockOf(index); }

    void Assign(const std::vector<double>& keys) {
        clear();
        for (size_t start = 0; start < keys.size(); start += kFill) {
            const size_t end = std::min(keys.size(), start + kFill);
            blocks.emplace_back(keys.begin() + Offset(start), keys.begin() + Offset(end));
            blocks.back().reserve(kMaxBlock);
            firsts.push_back(keys[start]);
        }
        starts.Assign(blocks);
        count = keys.size();
    }

    void RemoveBlock(size_t block) {
        blocks.erase(blocks.begin() + Offset(block));
        firsts.erase(firsts.begin() + Offset(block));
        starts.Assign(blocks);
    }

    void Split(size_t block) {
        std::vector<double>& keys = blocks[block];
        const size_t half = keys.size() / 2;
        std::vector<double> second(keys.begin() + Offset(half), keys.end());
        second.reserve(kMaxBlock);
        keys.resize(half);
        const double first = second.front();
        blocks.insert(blocks.begin() + Offset(block + 1), std::move(second));
        firsts.insert(firsts.begin() + Offset(block + 1), first);
        starts.Assign(blocks);
    }

    std::vector<std::vector<double>> blocks;  // none empty
    std::vector<double> firsts;               // the first key of each block
    BlockStarts starts;                       // the index of that key
    size_t count = 0;
};
