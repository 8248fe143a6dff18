#pragma once

#include <cstddef>
#include <new>

#include <gtest/gtest.h>

// One member of a record, named for messages, with the value it holds in a
// new record.
template <typename Record, typename T>
struct RecordField {
    const char* name;
    T Record::*member;
    T initial;
};

template <typename Record, typename T, std::size_t N>
void expectInitialValues(const Record& record, const RecordField<Record, T> (&fields)[N]) {
    for (const auto& field : fields) {
        EXPECT_EQ(record.*field.member, field.initial) << field.name;
    }
}

// A record default-constructed on memory that was filled with a non-zero
// pattern first, so a member the constructor leaves unset shows up as
// garbage instead of passing by luck.
template <typename Record>
class OnDirtyMemory {
public:
    OnDirtyMemory() {
        // Written through volatile so the compiler cannot drop the fill as a
        // dead store before the constructor runs.
        volatile unsigned char* bytes = storage_;
        for (std::size_t i = 0; i < sizeof(storage_); ++i) {
            bytes[i] = 0xA5;
        }
        record_ = new (storage_) Record;
    }
    ~OnDirtyMemory() { record_->~Record(); }
    OnDirtyMemory(const OnDirtyMemory&) = delete;
    OnDirtyMemory& operator=(const OnDirtyMemory&) = delete;

    const Record& operator*() const { return *record_; }
    const Record* operator->() const { return record_; }

private:
    alignas(Record) unsigned char storage_[sizeof(Record)];
    Record* record_;
};
