// A sequence for long lists that take insertions and erasures anywhere: a tiered vector.
// The values stand in blocks of B slots (B a power of two), each block a circular buffer;
// every block but the first and the last is full. An insertion shifts values inside one
// block only and then carries one value across the boundary of each block between that
// one and the nearer end of the sequence (the back of one block becomes the front of the
// next, or the other way round), so it costs O(B + n / B); an erasure carries the other
// way. B grows with the sequence so that there are never more than B / 8 blocks, which
// keeps both terms near the square root of n, and index access stays O(1).
//
// In a long list the cost is in cache lines more than in values: the shift inside a
// block moves one run of neighbouring values (a few values to a line), while each carry
// touches a line of its own. So blocks are larger than the square root of n, and fewer,
// and carries go to whichever end is nearer, which halves them on average. The first
// block keeps free slots in front of its values for that (half a block when the blocks
// are laid out anew); when they are used up, insertions carry towards the back until
// erasures free some again.
//
// It offers the part of the std::vector interface that lists use, with random-access
// iterators for the standard algorithms. Values must be default-constructible and
// movable; unused slots hold default or stale values, which suits pointers and numbers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
class RowSequence {
    template <bool Const>
    class Iterator;

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    RowSequence() = default;
    RowSequence(std::initializer_list<T> values) { Fill(std::vector<T>(values)); }
    explicit RowSequence(std::vector<T> values) { Fill(std::move(values)); }
    RowSequence& operator=(std::initializer_list<T> values) {
        Fill(std::vector<T>(values));
        return *this;
    }
    RowSequence& operator=(std::vector<T> values) {
        Fill(std::move(values));
        return *this;
    }
    // The values in order, as a vector.
    explicit operator std::vector<T>() const {
        std::vector<T> values;
        values.reserve(count);
        for (size_t block = 0; block < heads.size(); ++block) {
            const T* base = Block(block);
            const size_t head = heads[block];
            // Offsets [first, last) of the block, in at most two runs of slots.
            const size_t first = FirstOffset(block);
            const size_t last = EndOffset(block);
            const size_t start = (head + first) & Mask();
            const size_t firstRun = std::min(last - first, Capacity() - start);
            values.insert(values.end(), base + start, base + start + firstRun);
            values.insert(values.end(), base, base + (last - first - firstRun));
        }
        return values;
    }

    size_t size() const { return count; }
    bool empty() const { return count == 0; }

    T& operator[](size_t index) { return slots[SlotOf(index)]; }
    const T& operator[](size_t index) const { return slots[SlotOf(index)]; }
    T& at(size_t index) {
        CheckIndex(index);
        return (*this)[index];
    }
    const T& at(size_t index) const {
        CheckIndex(index);
        return (*this)[index];
    }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[count - 1]; }
    const T& back() const { return (*this)[count - 1]; }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, Distance(count)); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, Distance(count)); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    void push_back(T value) {
        MakeRoom();
        ++count;
        (*this)[count - 1] = std::move(value);
    }

    void pop_back() { erase(end() - 1); }

    // Puts the value before `position`; returns where it stands.
    iterator insert(const_iterator position, T value) {
        const size_t index = static_cast<size_t>(position.index);
        // Carried towards the front, values cross the boundaries before the new value's
        // block; towards the back, those after it. The front needs a free slot before
        // the first value; the back gets one, the blocks perhaps laid out anew.
        const size_t wanted = gap + index;
        const bool front =
            gap > 0 && ((wanted - 1) >> shift) < heads.size() - 1 - (wanted >> shift);
        if (!front)
            MakeRoom();
        const size_t place = gap + index;  // the slot number, counted over all blocks
        if (front) {
            // From the front: each block hands its first value to the back of the one
            // before it, which leaves one free slot at the front of the target block.
            const size_t target = (place - 1) >> shift;
            for (size_t block = 0; block < target; ++block) {
                heads[block] = (heads[block] + 1) & Mask();
                Block(block)[(heads[block] + Mask()) & Mask()] =
                    std::move(Block(block + 1)[heads[block + 1]]);
            }
            Open(target, target == 0 ? gap : 1, EndOffset(target), place - (target << shift),
                 true, std::move(value));
            --gap;
        } else {
            // From the back: each block hands its last value to the front of the next
            // one, which leaves one free slot at the back of the target block.
            const size_t target = place >> shift;
            const size_t last = heads.size() - 1;
            const size_t lastEnd = EndOffset(last);
            for (size_t block = last; block > target; --block) {
                heads[block] = (heads[block] - 1) & Mask();
                Block(block)[heads[block]] =
                    std::move(Block(block - 1)[(heads[block - 1] + Mask()) & Mask()]);
            }
            const size_t end = target == last ? lastEnd : Capacity() - 1;
            Open(target, FirstOffset(target), end, place & Mask(), false, std::move(value));
        }
        ++count;
        return iterator(this, Distance(index));
    }

    // Takes out the value at `position`; returns the position of the one that followed.
    iterator erase(const_iterator position) {
        const size_t index = static_cast<size_t>(position.index);
        if (count == 1) {
            clear();
            return begin();
        }
        const size_t place = gap + index;
        const size_t target = place >> shift;
        const size_t last = heads.size() - 1;
        // Towards the front only while the first block keeps a value.
        const bool front = target < last - target && gap + 1 < Capacity();
        Close(target, FirstOffset(target), EndOffset(target), place & Mask(), front);
        if (front) {
            // Each earlier block hands its last value to the free front of the one after
            // it, and turns its head so that the slot it gave becomes its free front.
            for (size_t block = target; block > 0; --block) {
                const size_t previous = block - 1;
                heads[previous] = (heads[previous] - 1) & Mask();
                Block(block)[heads[block]] = std::move(Block(previous)[heads[previous]]);
            }
            ++gap;
        } else {
            // Each later block hands its first value to the back of the one before it.
            for (size_t block = target + 1; block <= last; ++block) {
                Block(block - 1)[(heads[block - 1] + Mask()) & Mask()] =
                    std::move(Block(block)[heads[block]]);
                heads[block] = (heads[block] + 1) & Mask();
            }
        }
        --count;
        if (gap + count <= last << shift) {
            heads.pop_back();
            slots.resize(heads.size() << shift);
        }
        return iterator(this, Distance(index));
    }

    // Takes out the values in [first, last): the values after them move up once each.
    iterator erase(const_iterator first, const_iterator last) {
        const size_t from = static_cast<size_t>(first.index);
        const size_t to = static_cast<size_t>(last.index);
        if (to - from == 1)
            return erase(first);
        if (from != to) {
            for (size_t read = to, write = from; read < count; ++read, ++write)
                (*this)[write] = std::move((*this)[read]);
            Truncate(count - (to - from));
        }
        return iterator(this, Distance(from));
    }

    void clear() {
        slots.clear();
        heads.clear();
        count = 0;
        gap = 0;
        shift = kMinShift;
    }

    friend bool operator==(const RowSequence& a, const RowSequence& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator!=(const RowSequence& a, const RowSequence& b) { return !(a == b); }
    friend bool operator==(const RowSequence& a, const std::vector<T>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const std::vector<T>& a, const RowSequence& b) { return b == a; }
    friend bool operator!=(const RowSequence& a, const std::vector<T>& b) { return !(a == b); }
    friend bool operator!=(const std::vector<T>& a, const RowSequence& b) { return !(b == a); }

private:
    // Blocks of 16 slots at least; a sequence of n values has blocks of about
    // sqrt(8 n), so that there are at most B / 8 of them.
    static constexpr size_t kMinShift = 4;
    static constexpr size_t kSpreadShift = 3;

    size_t Capacity() const { return size_t{1} << shift; }
    size_t Mask() const { return Capacity() - 1; }
    T* Block(size_t block) { return slots.data() + (block << shift); }
    const T* Block(size_t block) const { return slots.data() + (block << shift); }

    // A block's values stand at offsets [FirstOffset, EndOffset) from its head: all of
    // them but the free slots before the first value and after the last.
    size_t FirstOffset(size_t block) const { return block == 0 ? gap : 0; }
    size_t EndOffset(size_t block) const {
        return block + 1 < heads.size() ? Capacity() : gap + count - (block << shift);
    }
    size_t SlotOf(size_t index) const {
        const size_t place = gap + index;
        const size_t block = place >> shift;
        return (block << shift) + ((heads[block] + place) & Mask());
    }

    // Puts `value` into a block whose values stand at offsets [first, end) and which
    // has a free slot. With `towardsFront`, the values before offset `at` move one offset
    // towards the front and the value takes offset at - 1; otherwise the values from
    // `at` on move one offset towards the back and the value takes offset `at`. Either
    // way the fewer values move, by moving either side's slots and turning the head.
    void Open(size_t block, size_t first, size_t end, size_t at, bool towardsFront, T value) {
        T* base = Block(block);
        size_t& head = heads[block];
        const size_t before = at - first;
        const size_t after = end - at;
        if (before <= after) {
            MoveDown(base, (head + first) & Mask(), before);
            if (!towardsFront)
                head = (head - 1) & Mask();
        } else {
            MoveUp(base, (head + at) & Mask(), after);
            if (towardsFront)
                head = (head + 1) & Mask();
        }
        base[(head + at - (towardsFront ? 1 : 0)) & Mask()] = std::move(value);
    }

    // Takes the value at offset `at` out of a block whose values stand at offsets
    // [first, end). With `towardsFront`, the values before it move one offset towards
    // the back, leaving offset `first` free; otherwise the values after it move one
    // offset towards the front, leaving offset end - 1 free.
    void Close(size_t block, size_t first, size_t end, size_t at, bool towardsFront) {
        T* base = Block(block);
        size_t& head = heads[block];
        const size_t before = at - first;
        const size_t after = end - at - 1;
        if (before <= after) {
            MoveUp(base, (head + first) & Mask(), before);
            if (!towardsFront)
                head = (head + 1) & Mask();
        } else {
            MoveDown(base, (head + at + 1) & Mask(), after);
            if (towardsFront)
                head = (head - 1) & Mask();
        }
    }

    // Move `length` values of a block, starting at its slot `first`, one slot further
    // round (MoveUp) or back (MoveDown); the slot they move into must be free. A block
    // is circular, so the values stand in at most two runs, each moved as a whole.
    void MoveUp(T* base, size_t first, size_t length) const {
        while (length > 0) {
            const size_t last = (first + length - 1) & Mask();
            if (last == Mask()) {
                base[0] = std::move(base[last]);
                --length;
                continue;
            }
            const size_t run = std::min(length, last + 1);
            std::move_backward(base + last + 1 - run, base + last + 1, base + last + 2);
            length -= run;
        }
    }
    void MoveDown(T* base, size_t first, size_t length) const {
        while (length > 0) {
            if (first == 0) {
                base[Mask()] = std::move(base[0]);
                first = 1;
                --length;
                continue;
            }
            const size_t run = std::min(length, Capacity() - first);
            std::move(base + first, base + first + run, base + first - 1);
            first = (first + run) & Mask();
            length -= run;
        }
    }

    static difference_type Distance(size_t index) { return static_cast<difference_type>(index); }
    void CheckIndex(size_t index) const {
        if (index >= count)
            throw std::out_of_range("RowSequence index out of range");
    }

    // The smallest block size B whose B / 8 blocks hold `values`.
    static size_t ShiftFor(size_t values) {
        size_t fit = kMinShift;
        while ((size_t{1} << (2 * fit)) < (values << kSpreadShift))
            ++fit;
        return fit;
    }

    // Makes sure the last block has a free slot after its values. A sequence of B / 8
    // blocks first doubles its block size, so that the blocks stay as few as that.
    void MakeRoom() {
        if (gap + count < heads.size() << shift)
            return;
        if ((heads.size() << kSpreadShift) >= Capacity()) {
            Fill(static_cast<std::vector<T>>(*this), shift + 1);
            if (gap + count < heads.size() << shift)
                return;
        }
        heads.push_back(0);
        slots.resize(heads.size() << shift);
    }

    // Drops the values from index `size` on. A sequence that shrank far below its block
    // size gets smaller blocks again.
    void Truncate(size_t size) {
        if (size == 0) {
            clear();
            return;
        }
        count = size;
        const size_t blocks = (gap + count + Mask()) >> shift;
        heads.resize(blocks);
        slots.resize(blocks << shift);
        if (ShiftFor(count) + 1 < shift)
            Fill(static_cast<std::vector<T>>(*this));
    }

    void Fill(std::vector<T> values) {
        const size_t blockShift = ShiftFor(values.size());
        Fill(std::move(values), blockShift);
    }
    // Lays the values out anew in blocks of 2^blockShift slots, with half a block free
    // before them for insertions near the front.
    void Fill(std::vector<T> values, size_t blockShift) {
        if (values.empty()) {
            clear();
            return;
        }
        shift = blockShift;
        count = values.size();
        gap = Capacity() / 2;
        heads.assign((gap + count + Mask()) >> shift, 0);
        slots.assign(heads.size() << shift, T());
        std::move(values.begin(), values.end(), slots.begin() + Distance(gap));
    }

    std::vector<T> slots;       // block after block, B slots each
    std::vector<size_t> heads;  // the slot of each block's offset 0
    size_t count = 0;
    size_t gap = 0;            // the free offsets before the first value, in the first block
    size_t shift = kMinShift;  // B = 2^shift
};

template <class T>
template <bool Const>
class RowSequence<T>::Iterator {
    using Sequence = std::conditional_t<Const, const RowSequence, RowSequence>;

public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const T*, T*>;
    using reference = std::conditional_t<Const, const T&, T&>;

    Iterator() = default;
    Iterator(Sequence* sequence, difference_type index) : sequence(sequence), index(index) {}
    // A mutable iterator converts to a constant one.
    template <bool Other, class = std::enable_if_t<Const && !Other>>
    Iterator(const Iterator<Other>& other) : sequence(other.sequence), index(other.index) {}

    reference operator*() const { return (*sequence)[static_cast<size_t>(index)]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type offset) const { return *(*this + offset); }

    Iterator& operator++() {
        ++index;
        return *this;
    }
    Iterator operator++(int) {
        Iterator before = *this;
        ++index;
        return before;
    }
    Iterator& operator--() {
        --index;
        return *this;
    }
    Iterator operator--(int) {
        Iterator before = *this;
        --index;
        return before;
    }
    Iterator& operator+=(difference_type offset) {
        index += offset;
        return *this;
    }
    Iterator& operator-=(difference_type offset) {
        index -= offset;
        return *this;
    }
    friend Iterator operator+(Iterator at, difference_type offset) { return at += offset; }
    friend Iterator operator+(difference_type offset, Iterator at) { return at += offset; }
    friend Iterator operator-(Iterator at, difference_type offset) { return at -= offset; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
        return a.index - b.index;
    }

    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index == b.index; }
    friend bool operator!=(const Iterator& a, const Iterator& b) { return a.index != b.index; }
    friend bool operator<(const Iterator& a, const Iterator& b) { return a.index < b.index; }
    friend bool operator>(const Iterator& a, const Iterator& b) { return a.index > b.index; }
    friend bool operator<=(const Iterator& a, const Iterator& b) { return a.index <= b.index; }
    friend bool operator>=(const Iterator& a, const Iterator& b) { return a.index >= b.index; }

private:
    friend class RowSequence;
    template <bool>
    friend class Iterator;

    Sequence* sequence = nullptr;
    difference_type index = 0;
};
