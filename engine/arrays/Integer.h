#pragma once

// A single 32-bit integer that a script passes to an indicator function to
// receive a count or an index.
class Integer {
public:
    int get() const { return value_; }
    void set(int v) { value_ = v; }
    // The held integer itself, for the indicator library to write in place.
    int* data() { return &value_; }

private:
    int value_ = 0;
};
