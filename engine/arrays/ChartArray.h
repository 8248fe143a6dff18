#pragma once

#include <memory>
#include <string>
#include <vector>

class DoubleArray;
struct Instrument;

// The bars of one instrument's chart. A strategy's own series is built by
// the services; the host hands its chart data over in the same type.
//
// Bars are held with shared ownership: a script may file a bar that it got
// from one series into another (or twice into one), and each holder keeps
// it alive for as long as it refers to it, so no bar is freed twice and a
// bar dropped from a series is freed once nothing refers to it any more.
struct ChartArray {
    // One bar (Lua: ChartItem). Member order and types follow the host's.
    struct Item : std::enable_shared_from_this<Item> {
        int host_mark = 0;  // the host's marker; 0 in bars built here
        std::string date;
        std::string time;
        double open = 0.0;
        double high = -999999.99;  // below any real price, so the first one replaces it
        double low = 999999.99;    // above any real price, likewise
        double close = 0.0;
        double vwap = 0.0;
        double volume = 0.0;
        double value = 0.0;  // traded value
        double prev_close = 0.0;
        double change = 0.0;
        double change_ratio = 0.0;
        char bs = 'X';  // direction: 'X' undecided, '1' rising, '2' falling
        std::string host_text;
    };

    // Field codes of the range forms of get and set. Each is one exact
    // value: combining them selects no field.
    enum FieldCode : int {
        FieldHigh = 0x400,
        FieldLow = 0x800,
        FieldOpen = 0x10000,
        FieldClose = 0x40000,
        FieldVolume = 0x100000,
        FieldValue = 0x10000000,
    };

    Instrument* instrument = nullptr;  // borrowed
    int period = 0;                    // the subscription's period code
    std::vector<std::shared_ptr<Item>> items;
    std::string source;  // the subscription's source text

    // The instrument's code and exchange; "" without an instrument.
    const char* code() const;
    const char* exchange() const;

    int size() const;
    // Grows with empty entries or drops the entries beyond n.
    // Throws std::length_error for a negative n.
    void resize(int n);
    // Bar i, or null when i is outside the bars or the entry is empty.
    Item* get(int i) const;
    // Makes entry i the given bar, growing the list with empty entries when
    // i is beyond its end. Throws std::length_error for a negative i. A
    // non-null raw bar must be one held by a series (std::invalid_argument
    // otherwise), since the series takes a share in it.
    void set(int i, Item* item);
    void set(int i, std::shared_ptr<Item> item);

    // Copies the field selected by code of bars from..to into out[i - from],
    // after resizing out to to - from + 1 elements (std::length_error when
    // that is negative). Elements whose bar is missing, and all elements when
    // the code selects no field, keep their values.
    void get(DoubleArray* out, int code, int from, int to) const;
    // Writes values[i - from] into the field selected by code of bars
    // from..to, skipping missing bars and missing values. A null values or
    // out array throws std::invalid_argument.
    void set(const DoubleArray* values, int code, int from, int to);

    // Drops every bar, empties the source text and releases the list.
    void clear();

    // The member that a field code selects, or null for any other code.
    static double Item::*fieldOf(int code);
};
