/*
 * Forwards the instrument's code, exchange and decimals, answering "" or 0 when no instrument is
 * set.
 */
#include "engine/records/Price.h"

#include "engine/records/Instrument.h"

const char* Price::code() const {
    return instrument ? instrument->code.c_str() : "";
}

const char* Price::exchange() const {
    return instrument ? instrument->exchange.c_str() : "";
}

int Price::decimal() const {
    return instrument ? instrument->decimal : 0;
}
