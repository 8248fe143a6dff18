/*
 * Implements the tick array by handing its items list, and for clearing and owning also its
 * borrowed flag, to the borrowed_items helpers, which apply the ownership rule the header states.
 * Copying an Item leaves out the own_copy mark, so a copy never becomes a second owner of the same
 * item.
 */
#include "engine/arrays/TickArray.h"

#include "engine/arrays/ArrayChecks.h"
#include "engine/arrays/BorrowedItems.h"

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

// own_copy is left as it was because it decides whether the array holding this item deletes it.
// Taking another item's content must not change that.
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

// Setting borrowed means clear() and the destructor delete only own_copy items and leave the
// host's items alone.
TickArray::TickArray(Instrument* instrument_, const std::string& source)
    : instrument(instrument_), name(source), borrowed(true) {}

TickArray::~TickArray() {
    clear();
}

const char* TickArray::code() const {
    return borrowed_items::codeOf(instrument);
}

const char* TickArray::exchange() const {
    return borrowed_items::exchangeOf(instrument);
}

int TickArray::size() const {
    return array_checks::countOf(items.size());
}

TickArray::Item* TickArray::get(int i) const {
    return borrowed_items::itemAt(items, i);
}

void TickArray::clear() {
    borrowed_items::clear(items, borrowed);
}

TickArray::Item* TickArray::ownItem(int i) {
    return borrowed_items::ownItem(items, borrowed, i);
}

void TickArray::ownAllItems() {
    borrowed_items::ownAll(items, borrowed);
}
