#include "engine/arrays/TickArray.h"

#include "engine/arrays/ArrayChecks.h"
#include "engine/records/Instrument.h"

TickArray::Item::Item(const Item& other)
    : host_number(other.host_number),
      date(other.date),
      time(other.time),
      price(other.price),
      qty(other.qty),
      value(other.value),
      side(other.side),
      own_copy(false),
      nb(other.nb),
      host_word(other.host_word) {}

TickArray::Item& TickArray::Item::operator=(const Item& other) {
    host_number = other.host_number;
    date = other.date;
    time = other.time;
    price = other.price;
    qty = other.qty;
    value = other.value;
    side = other.side;
    nb = other.nb;
    host_word = other.host_word;
    return *this;
}

TickArray::TickArray(Instrument* instrument_, const std::string& source)
    : instrument(instrument_), name(source), borrowed(true) {}

TickArray::~TickArray() {
    clear();
}

const char* TickArray::code() const {
    return instrument ? instrument->code.c_str() : "";
}

const char* TickArray::exchange() const {
    return instrument ? instrument->exchange.c_str() : "";
}

int TickArray::size() const {
    return array_checks::countOf(items.size());
}

TickArray::Item* TickArray::get(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= items.size()) {
        return nullptr;
    }
    return items[static_cast<std::size_t>(i)];
}

void TickArray::clear() {
    for (Item* item : items) {
        if (item != nullptr && owns(item)) {
            delete item;
        }
    }
    items.clear();
}

TickArray::Item* TickArray::ownItem(int i) {
    Item*& entry = items[array_checks::checkedIndex(i, items.size())];
    if (entry != nullptr && !owns(entry)) {
        Item* copy = new Item(*entry);
        copy->own_copy = true;
        entry = copy;
    }
    return entry;
}
