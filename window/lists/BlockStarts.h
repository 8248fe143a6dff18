// Where each block of a blocked sequence begins (the index of its first value), for a
// sequence whose blocks grow and shrink one value at a time (see KeySequence.h). The
// starts stand in two levels: each group of 32 blocks has its start, and each block its
// distance from the start of its group. A block that grows or shrinks by one moves the
// starts of every block after it; here that is the rest of its group and the later
// groups, two short runs of counts, where one start per block would be hundreds in a
// long list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class BlockStarts {
public:
    // Sets the starts from the blocks, in order (anything with a size()).
    template <class Blocks>
    void Assign(const Blocks& blocks) {
        clear();
        size_t start = 0;
        for (size_t block = 0; block < blocks.size(); ++block) {
            if (block % kGroup == 0)
                groupStarts.push_back(start);
            offsets.push_back(static_cast<uint32_t>(start - groupStarts.back()));
            start += blocks[block].size();
        }
    }

    void clear() {
        groupStarts.clear();
        offsets.clear();
    }

    size_t operator[](size_t block) const { return groupStarts[block / kGroup] + offsets[block]; }

    // The block that holds index `index`: the last one that starts at or before it.
    size_t BlockOf(size_t index) const {
        const size_t group = static_cast<size_t>(std::upper_bound(groupStarts.begin(),
                                                                  groupStarts.end(), index) -
                                                 groupStarts.begin()) -
                             1;
        const auto first = offsets.begin() + Offset(group * kGroup);
        const auto last = offsets.begin() + Offset(GroupEnd(group));
        const auto offset = static_cast<uint32_t>(index - groupStarts[group]);
        return static_cast<size_t>(std::upper_bound(first, last, offset) - offsets.begin()) - 1;
    }

    // `block` holds one value more (Grow) or fewer (Shrink): every later block starts
    // one further on or one earlier.
    void Grow(size_t block) { MoveLater(block, 1); }
    void Shrink(size_t block) { MoveLater(block, static_cast<size_t>(-1)); }

private:
    static constexpr size_t kGroup = 32;

    static std::ptrdiff_t Offset(size_t index) { return static_cast<std::ptrdiff_t>(index); }
    size_t GroupEnd(size_t group) const { return std::min(offsets.size(), (group + 1) * kGroup); }

    // Adds `step` to the start of every block after `block`: to the offsets of the rest
    // of its group and to the starts of the later groups. Unsigned counts wrap, so a
    // step of -1 counts them down.
    void MoveLater(size_t block, size_t step) {
        const size_t group = block / kGroup;
        for (size_t later = block + 1; later < GroupEnd(group); ++later)
            offsets[later] += static_cast<uint32_t>(step);
        for (size_t later = group + 1; later < groupStarts.size(); ++later)
            groupStarts[later] += step;
    }

    std::vector<size_t> groupStarts;  // the start of each group's first block
    std::vector<uint32_t> offsets;    // each block's start less its group's
};
