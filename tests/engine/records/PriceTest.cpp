/*
 * Checks that Price takes code, exchange and decimal from its instrument, handing back the
 * instrument's own text pointers, and gives empty texts and 0 when it has no instrument.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/records/Instrument.h"
#include "engine/records/Price.h"

namespace {

TEST(PriceInstrumentFields, ComeFromTheInstrument) {
    Instrument instrument;
    instrument.code = "0700";
    instrument.exchange = "HKEX";
    instrument.decimal = 3;
    Price price;
    price.instrument = &instrument;

    EXPECT_STREQ(price.code(), "0700");
    EXPECT_STREQ(price.exchange(), "HKEX");
    EXPECT_EQ(price.decimal(), 3);
    // The texts are the instrument's own, so they follow its changes.
    EXPECT_EQ(price.code(), instrument.code.c_str());
}

TEST(PriceInstrumentFields, AreEmptyWithoutAnInstrument) {
    const Price price;
    EXPECT_STREQ(price.code(), "");
    EXPECT_STREQ(price.exchange(), "");
    EXPECT_EQ(price.decimal(), 0);
}

}  // namespace
