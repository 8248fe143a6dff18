/*
 * Gives QueueArray the borrowed_items handling it shares with TickArray, plus a copy constructor
 * and an assignment that treat the own_copy mark as belonging to the object, not to its content.
 * The constructor that takes a source makes a borrowed array, and the destructor clears the array,
 * deleting only the items it owns.
 */
#include "engine/arrays/QueueArray.h"

#include "engine/arrays/ArrayChecks.h"
#include "engine/arrays/BorrowedItems.h"

// ownItem copies a host item and marks the copy only afterwards; the copy points to the same party
// record as the host item.
QueueArray::Item::Item(const Item& other)
    : date(other.date),
      time(other.time),
      host_number(other.host_number),
      price(other.price),
      qty(other.qty),
      qty_changed(other.qty_changed),
      nb(other.nb),
      level(other.level),
      host_code1(other.host_code1),
      host_code2(other.host_code2),
      side(other.side),
      own_copy(false),
      party_record(other.party_record) {}

// own_copy is left unchanged, so an owned copy assigned into stays owned and clear still deletes
// it, while a borrowed item stays one that clear never deletes.
QueueArray::Item& QueueArray::Item::operator=(const Item& other) {
    date = other.date;
    time = other.time;
    host_number = other.host_number;
    price = other.price;
    qty = other.qty;
    qty_changed = other.qty_changed;
    nb = other.nb;
    level = other.level;
    host_code1 = other.host_code1;
    host_code2 = other.host_code2;
    side = other.side;
    party_record = other.party_record;
    return *this;
}

const char* QueueArray::Item::party() const {
    return party_record ? party_record->party_id.c_str() : "";
}

QueueArray::QueueArray(Instrument* instrument_, const std::string& source)
    : instrument(instrument_), name(source), borrowed(true) {}

QueueArray::~QueueArray() {
    clear();
}

const char* QueueArray::code() const {
    return borrowed_items::codeOf(instrument);
}

const char* QueueArray::exchange() const {
    return borrowed_items::exchangeOf(instrument);
}

int QueueArray::size() const {
    return array_checks::countOf(items.size());
}

QueueArray::Item* QueueArray::get(int i) const {
    return borrowed_items::itemAt(items, i);
}

void QueueArray::clear() {
    borrowed_items::clear(items, borrowed);
}

QueueArray::Item* QueueArray::ownItem(int i) {
    return borrowed_items::ownItem(items, borrowed, i);
}

void QueueArray::ownAllItems() {
    borrowed_items::ownAll(items, borrowed);
}
