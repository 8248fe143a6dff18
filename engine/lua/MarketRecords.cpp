// Lua classes of the market-data records: Currency, TradingSession, Price, Instrument.
#include <bind/class.h>

#include "engine/lua/Registration.h"
#include "engine/records/Currency.h"
#include "engine/records/Instrument.h"
#include "engine/records/Market.h"
#include "engine/records/Price.h"

namespace lua_api {

// Currency is the only record in this file with a constructor, so scripts can create one
// themselves. Its four properties are bound to the C++ members of the same names.
void RegisterCurrency(lua_State* L) {
    bind::Class<Currency>(L, "Currency")
        .constructor()
        .property("pair", &Currency::pair)
        .property("update_time", &Currency::update_time)
        .property("bid", &Currency::bid)
        .property("ask", &Currency::ask);
}

// Scripts see this type as TradingSession while the C++ type is Market, so a search for the Lua
// name finds only this line. No constructor is registered, and every Lua property name equals its
// C++ member name.
void RegisterTradingSession(lua_State* L) {
    bind::Class<Market>(L, "TradingSession")
        .property("exchange", &Market::exchange)
        .property("market", &Market::market)
        .property("name", &Market::name)
        .property("timezone", &Market::timezone)
        .property("trade_date", &Market::trade_date)
        .property("start_time", &Market::start_time)
        .property("end_time", &Market::end_time)
        .property("status", &Market::status)
        .property("holiday", &Market::holiday);
}

// The instrument property hands over the host's Instrument lent, not owned, so a script must not
// use it after the host has dropped it. code, exchange and decimal are bound as methods, so
// scripts call price:code() rather than reading price.code. Each property's Lua name equals its
// C++ member, so renaming a member means changing only the pointer here, with the Lua name kept.
void RegisterPrice(lua_State* L) {
    bind::Class<Price>(L, "Price")
        .property("instrument", &Price::instrument)
        // texts
        .property("status", &Price::status)
        .property("ca", &Price::ca)
        .property("ccy", &Price::ccy)
        .property("date", &Price::date)
        .property("time", &Price::time)
        .property("prev_date", &Price::prev_date)
        // numbers
        .property("bid", &Price::bid)
        .property("ask", &Price::ask)
        .property("high", &Price::high)
        .property("low", &Price::low)
        .property("last", &Price::last)
        .property("lastqty", &Price::lastqty)
        .property("chg", &Price::chg)
        .property("open", &Price::open)
        .property("per_chg", &Price::per_chg)
        .property("close", &Price::close)
        .property("prev_close", &Price::prev_close)
        .property("bid_vol", &Price::bid_vol)
        .property("ask_vol", &Price::ask_vol)
        .property("volume", &Price::volume)
        .property("value", &Price::value)
        .property("settle_price", &Price::settle_price)
        .property("vwap", &Price::vwap)
        .property("amplitude", &Price::amplitude)
        .property("money", &Price::money)
        .property("equilibrium_price", &Price::equilibrium_price)
        .property("equilibrium_vol", &Price::equilibrium_vol)
        // integer and character code
        .property("deals", &Price::deals)
        .property("trend", &Price::trend)
        .method("code", &Price::code)
        .method("exchange", &Price::exchange)
        .method("decimal", &Price::decimal);
}

// Here code, exchange and decimal are properties, read as inst.code, whereas Price offers the same
// names as methods. A script moving between the two records must switch syntax. No constructor is
// registered, and each Lua name equals its C++ member.
void RegisterInstrument(lua_State* L) {
    bind::Class<Instrument>(L, "Instrument")
        // texts
        .property("exchange", &Instrument::exchange)
        .property("code", &Instrument::code)
        .property("currency", &Instrument::currency)
        .property("market", &Instrument::market)
        .property("country", &Instrument::country)
        .property("underlying", &Instrument::underlying)
        .property("ticker", &Instrument::ticker)
        .property("isin", &Instrument::isin)
        .property("ric", &Instrument::ric)
        .property("sedol", &Instrument::sedol)
        .property("blp", &Instrument::blp)
        .property("feedcode", &Instrument::feedcode)
        .property("status", &Instrument::status)
        .property("ca", &Instrument::ca)
        .property("tickrule", &Instrument::tickrule)
        .property("effective_datetime", &Instrument::effective_datetime)
        .property("maturity_datetime", &Instrument::maturity_datetime)
        .property("type", &Instrument::type)
        .property("sector", &Instrument::sector)
        .property("product", &Instrument::product)
        // numbers
        .property("minqty", &Instrument::minqty)
        .property("strike_price", &Instrument::strike_price)
        .property("multiplier", &Instrument::multiplier)
        .property("ref_price", &Instrument::ref_price)
        // integers
        .property("decimal", &Instrument::decimal)
        .property("put_or_call", &Instrument::put_or_call);
}

}  // namespace lua_api
