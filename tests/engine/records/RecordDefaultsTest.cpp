// What a record holds right after default construction: scripts and the
// order route read these values, and the host members must not hold garbage.
#include <string>

#include <gtest/gtest.h>

#include "engine/records/Account.h"
#include "engine/records/Currency.h"
#include "engine/records/Instrument.h"
#include "engine/records/Market.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "engine/records/Price.h"
#include "tests/engine/records/OrderMembers.h"
#include "tests/engine/records/RecordField.h"

namespace {

// Each record is built through OnDirtyMemory and reached with * and ->; every table row names a
// member and the value expected right after construction.
TEST(RecordDefaults, Order) {
    const OnDirtyMemory<Order> order;
    expectInitialValues(*order, kOrderTexts);
    expectInitialValues(*order, kOrderCodes);
    expectInitialValues(*order, kOrderNumbers);
    expectInitialValues(*order, kOrderIntegers);
    // Order's pointers start null, its host lists empty, host_count at 0 and host_flag false; of
    // these, OrderTest expects a copy to keep ac, instrument and host_flag.
    EXPECT_EQ(order->ac, nullptr);
    EXPECT_EQ(order->instrument, nullptr);
    EXPECT_EQ(order->strategy, nullptr);
    EXPECT_TRUE(order->host_list1.empty());
    EXPECT_TRUE(order->host_list2.empty());
    EXPECT_EQ(order->host_count, 0);
    EXPECT_FALSE(order->host_flag);
}

using P = Position;
// Every Position text starts empty.
const RecordField<P, std::string> kPositionTexts[] = {
    {"position_id", &P::position_id, ""}, {"account", &P::account, ""},
    {"exchange", &P::exchange, ""},       {"code", &P::code, ""},
    {"currency", &P::currency, ""},
};
// All 28 Position amounts start at 0.0.
const RecordField<P, double> kPositionNumbers[] = {
    {"qtyhldg", &P::qtyhldg, 0.0},           {"pricehldg", &P::pricehldg, 0.0},
    {"host_amount1", &P::host_amount1, 0.0}, {"host_amount2", &P::host_amount2, 0.0},
    {"host_amount3", &P::host_amount3, 0.0}, {"host_amount4", &P::host_amount4, 0.0},
    {"buyexec", &P::buyexec, 0.0},           {"buyexecpx", &P::buyexecpx, 0.0},
    {"host_amount5", &P::host_amount5, 0.0}, {"sellexec", &P::sellexec, 0.0},
    {"sellexecpx", &P::sellexecpx, 0.0},     {"host_amount6", &P::host_amount6, 0.0},
    {"qtynet", &P::qtynet, 0.0},             {"pricenet", &P::pricenet, 0.0},
    {"host_amount7", &P::host_amount7, 0.0}, {"buyopen", &P::buyopen, 0.0},
    {"buyopenpx", &P::buyopenpx, 0.0},       {"host_amount8", &P::host_amount8, 0.0},
    {"sellopen", &P::sellopen, 0.0},         {"sellopenpx", &P::sellopenpx, 0.0},
    {"host_amount9", &P::host_amount9, 0.0}, {"host_amount10", &P::host_amount10, 0.0},
    {"host_amount11", &P::host_amount11, 0.0}, {"marketprice", &P::marketprice, 0.0},
    {"marketvalue", &P::marketvalue, 0.0},   {"realizedpl", &P::realizedpl, 0.0},
    {"unrealizedpl", &P::unrealizedpl, 0.0}, {"host_amount12", &P::host_amount12, 0.0},
};

TEST(RecordDefaults, Position) {
    const OnDirtyMemory<Position> position;
    expectInitialValues(*position, kPositionTexts);
    expectInitialValues(*position, kPositionNumbers);
    // host_index is the one member here expected to start at -1 rather than zero.
    EXPECT_EQ(position->host_index, -1);
    EXPECT_EQ(position->instrument, nullptr);
    EXPECT_EQ(position->ac, nullptr);
}

using A = Account;
// Every Account text starts empty.
const RecordField<A, std::string> kAccountTexts[] = {
    {"host_text1", &A::host_text1, ""}, {"account", &A::account, ""},
    {"user", &A::user, ""},             {"tr", &A::tr, ""},
    {"host_text2", &A::host_text2, ""}, {"currency", &A::currency, ""},
    {"host_text3", &A::host_text3, ""},
};
// Every Account amount starts at 0.0.
const RecordField<A, double> kAccountNumbers[] = {
    {"gross_avail", &A::gross_avail, 0.0},     {"net_avail", &A::net_avail, 0.0},
    {"buy_avail", &A::buy_avail, 0.0},         {"sell_avail", &A::sell_avail, 0.0},
    {"host_amount1", &A::host_amount1, 0.0},   {"cash_bf", &A::cash_bf, 0.0},
    {"unbooked", &A::unbooked, 0.0},           {"cash_balance", &A::cash_balance, 0.0},
    {"account_value", &A::account_value, 0.0}, {"position_value", &A::position_value, 0.0},
    {"open_equity_order", &A::open_equity_order, 0.0},
    {"host_amount2", &A::host_amount2, 0.0},
};

TEST(RecordDefaults, Account) {
    const OnDirtyMemory<Account> account;
    expectInitialValues(*account, kAccountTexts);
    expectInitialValues(*account, kAccountNumbers);
}

using I = Instrument;
// All 30 Instrument texts start empty.
const RecordField<I, std::string> kInstrumentTexts[] = {
    {"product", &I::product, ""},
    {"type", &I::type, ""},
    {"exchange", &I::exchange, ""},
    {"code", &I::code, ""},
    {"market", &I::market, ""},
    {"name", &I::name, ""},
    {"host_text1", &I::host_text1, ""},
    {"country", &I::country, ""},
    {"underlying", &I::underlying, ""},
    {"maturity_datetime", &I::maturity_datetime, ""},
    {"ticker", &I::ticker, ""},
    {"host_text2", &I::host_text2, ""},
    {"isin", &I::isin, ""},
    {"sedol", &I::sedol, ""},
    {"ric", &I::ric, ""},
    {"blp", &I::blp, ""},
    {"host_text3", &I::host_text3, ""},
    {"feedcode", &I::feedcode, ""},
    {"effective_datetime", &I::effective_datetime, ""},
    {"sector", &I::sector, ""},
    {"host_text4", &I::host_text4, ""},
    {"ca", &I::ca, ""},
    {"status", &I::status, ""},
    {"currency", &I::currency, ""},
    {"host_text5", &I::host_text5, ""},
    {"host_text6", &I::host_text6, ""},
    {"host_text7", &I::host_text7, ""},
    {"host_text8", &I::host_text8, ""},
    {"host_text9", &I::host_text9, ""},
    {"tickrule", &I::tickrule, ""},
};
// multiplier is expected at 0.0 like the other amounts, not at 1.
const RecordField<I, double> kInstrumentNumbers[] = {
    {"strike_price", &I::strike_price, 0.0},
    {"minqty", &I::minqty, 0.0},
    {"multiplier", &I::multiplier, 0.0},
    {"ref_price", &I::ref_price, 0.0},
};
// decimal starts at 0, the same value Price::decimal gives when no instrument is set.
const RecordField<I, int> kInstrumentIntegers[] = {
    {"put_or_call", &I::put_or_call, 0},
    {"decimal", &I::decimal, 0},
};

TEST(RecordDefaults, Instrument) {
    const OnDirtyMemory<Instrument> instrument;
    expectInitialValues(*instrument, kInstrumentTexts);
    expectInitialValues(*instrument, kInstrumentNumbers);
    expectInitialValues(*instrument, kInstrumentIntegers);
}

using Pr = Price;
// Every Price text starts empty.
const RecordField<Pr, std::string> kPriceTexts[] = {
    {"status", &Pr::status, ""}, {"ca", &Pr::ca, ""},     {"ccy", &Pr::ccy, ""},
    {"date", &Pr::date, ""},     {"time", &Pr::time, ""}, {"prev_date", &Pr::prev_date, ""},
};
// All 21 Price amounts start at 0.0.
const RecordField<Pr, double> kPriceNumbers[] = {
    {"bid", &Pr::bid, 0.0},
    {"ask", &Pr::ask, 0.0},
    {"high", &Pr::high, 0.0},
    {"low", &Pr::low, 0.0},
    {"last", &Pr::last, 0.0},
    {"lastqty", &Pr::lastqty, 0.0},
    {"chg", &Pr::chg, 0.0},
    {"open", &Pr::open, 0.0},
    {"per_chg", &Pr::per_chg, 0.0},
    {"close", &Pr::close, 0.0},
    {"prev_close", &Pr::prev_close, 0.0},
    {"bid_vol", &Pr::bid_vol, 0.0},
    {"ask_vol", &Pr::ask_vol, 0.0},
    {"volume", &Pr::volume, 0.0},
    {"value", &Pr::value, 0.0},
    {"settle_price", &Pr::settle_price, 0.0},
    {"vwap", &Pr::vwap, 0.0},
    {"money", &Pr::money, 0.0},
    {"amplitude", &Pr::amplitude, 0.0},
    {"equilibrium_price", &Pr::equilibrium_price, 0.0},
    {"equilibrium_vol", &Pr::equilibrium_vol, 0.0},
};

TEST(RecordDefaults, Price) {
    const OnDirtyMemory<Price> price;
    expectInitialValues(*price, kPriceTexts);
    expectInitialValues(*price, kPriceNumbers);
    // A null instrument is the case in which Price's code() and exchange() give empty texts; deals
    // and trend start at 0.
    EXPECT_EQ(price->instrument, nullptr);
    EXPECT_EQ(price->deals, 0);
    EXPECT_EQ(price->trend, 0);
}

// Currency has no table; its four members are checked one by one, texts against empty and prices
// against 0.0.
TEST(RecordDefaults, Currency) {
    const OnDirtyMemory<Currency> currency;
    EXPECT_EQ(currency->pair, "");
    EXPECT_EQ(currency->bid, 0.0);
    EXPECT_EQ(currency->ask, 0.0);
    EXPECT_EQ(currency->update_time, "");
}

using M = Market;
// Every Market text starts empty.
const RecordField<M, std::string> kMarketTexts[] = {
    {"exchange", &M::exchange, ""},     {"market", &M::market, ""},
    {"host_text1", &M::host_text1, ""}, {"trade_date", &M::trade_date, ""},
    {"name", &M::name, ""},             {"timezone", &M::timezone, ""},
    {"start_time", &M::start_time, ""}, {"end_time", &M::end_time, ""},
};

TEST(RecordDefaults, Market) {
    const OnDirtyMemory<Market> market;
    expectInitialValues(*market, kMarketTexts);
    // holiday and status are expected at 0.
    EXPECT_EQ(market->holiday, 0);
    EXPECT_EQ(market->status, 0);
}

}  // namespace
