// The Lua API as scripts see it: classes, constructors, properties and their Lua
// types, conversions at the API's edge, and the globals of a fresh strategy state.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <set>
#include <string>

#include <bind/call.h>

#include "TempFolder.h"
#include "TestOwner.h"
#include "engine/Strategy.h"
#include "engine/arrays/ChartArray.h"
#include "engine/arrays/DepthArray.h"
#include "engine/arrays/OrderDepthArray.h"
#include "engine/arrays/QueueArray.h"
#include "engine/arrays/TickArray.h"
#include "engine/records/Account.h"
#include "engine/records/Currency.h"
#include "engine/records/Instrument.h"
#include "engine/records/Market.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "engine/records/Price.h"

namespace {

// check(object, spec) reads every property named in spec ("name:t ..."; t is s string,
// i integer, f float, o object), compares its Lua type, writes the value back, and
// returns what did not match.
const char* const CHECKER = R"(
function check(obj, spec)
  local bad = {}
  for name, want in spec:gmatch('(%S+):(%a)') do
    local v = obj[name]
    local got = (math.type(v) == 'integer' and 'i') or (math.type(v) == 'float' and 'f')
             or (type(v) == 'string' and 's') or (type(v) == 'userdata' and 'o') or tostring(v)
    if got ~= want then bad[#bad + 1] = name .. '=' .. got end
    local ok, err = pcall(function() obj[name] = v end)
    if not ok then bad[#bad + 1] = name .. ' refuses a write: ' .. tostring(err) end
  end
  return table.concat(bad, ' ')
end

function same(a, b)
  return tostring(rawequal(a, b)) .. ' ' .. tostring(a:issame(b, false))
end

function run(text)
  local ok, result = pcall(load(text))
  if ok then return tostring(result) end
  return 'error: ' .. tostring(result)
end
)";

// The fixture loads CHECKER as the strategy's script, so check, same and run are globals before
// any test body runs. It also links every record and array to one instrument and one account.
class LuaApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        strategy.scriptPath = folder.Write("Api.lua", CHECKER);
        ASSERT_TRUE(strategy.Load());
        // Read after Load, so L is the state the checker script was loaded into.
        L = strategy.luaState;
        // Without these links the object properties would read as nil, as Order().instrument does,
        // and check would report "instrument=nil" instead of accepting the "o" type.
        price.instrument = &instrument;
        position.instrument = &instrument;
        position.ac = &account;
        order.instrument = &instrument;
        order.ac = &account;
        chart.instrument = &instrument;
        ticks.instrument = &instrument;
        queue.instrument = &instrument;
        depth.instrument = &instrument;
        orderDepth.instrument = &instrument;
    }

    // Hands the object and spec to the Lua check and expects one result. It restores the stack top
    // so calls can follow one another without leaving values behind; any result that is not a
    // string becomes "<no result>".
    template <class T>
    std::string Check(T* object, const char* spec) {
        const int top = lua_gettop(L);
        EXPECT_EQ(bind::callGlobal(L, {"check", 1, false}, object, spec), bind::CallStatus::Called);
        std::string result = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<no result>";
        lua_settop(L, top);
        return result;
    }

    // Runs a chunk and gives its result, or "error: " and the message.
    std::string Run(const std::string& chunk) {
        // Same stack handling as Check. Errors inside the chunk are already turned into text by
        // run's pcall, so only a failure to call run itself trips this expectation.
        const int top = lua_gettop(L);
        EXPECT_EQ(bind::callGlobal(L, {"run", 1, false}, chunk.c_str()), bind::CallStatus::Called);
        std::string result = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<no result>";
        lua_settop(L, top);
        return result;
    }

    TempFolder folder;
    TestOwner owner;
    Strategy strategy{&owner};
    lua_State* L = nullptr;

    Instrument instrument;
    Account account;
    Currency currency;
    Market market;
    Position position;
    Order order;
    Price price;
    ChartArray chart;
    // The items are default-constructed on their own; none of their specs lists an object
    // property.
    ChartArray::Item chartItem;
    TickArray ticks;
    TickArray::Item tickItem;
    QueueArray queue;
    QueueArray::Item queueItem;
    DepthArray depth;
    DepthArray::Item depthItem;
    OrderDepthArray orderDepth;
    OrderDepthArray::Item orderDepthItem;
};

// An empty result means every named property read back with the expected type letter and accepted
// its own value written back. For example, "bid:f" on a fresh Currency yields a float, so nothing
// is added to the list.
TEST_F(LuaApiTest, EveryPropertyHasItsLuaTypeAndIsWritable) {
    EXPECT_EQ(Check(&currency, "pair:s update_time:s bid:f ask:f"), "");
    // Each array exposes only its instrument, which SetUp linked.
    EXPECT_EQ(Check(&chart, "instrument:o"), "");
    EXPECT_EQ(Check(&ticks, "instrument:o"), "");
    EXPECT_EQ(Check(&queue, "instrument:o"), "");
    EXPECT_EQ(Check(&depth, "instrument:o"), "");
    EXPECT_EQ(Check(&orderDepth, "instrument:o"), "");
    EXPECT_EQ(Check(&market, "exchange:s market:s name:s timezone:s trade_date:s start_time:s "
                             "end_time:s status:i holiday:i"), "");
    // ac and instrument come out as objects because SetUp set both pointers on position and on
    // order.
    EXPECT_EQ(Check(&position,
                    "position_id:s account:s exchange:s code:s currency:s qtyhldg:f pricehldg:f "
                    "buyexec:f buyexecpx:f sellexec:f sellexecpx:f qtynet:f pricenet:f buyopen:f "
                    "buyopenpx:f sellopen:f sellopenpx:f marketprice:f marketvalue:f "
                    "realizedpl:f unrealizedpl:f instrument:o ac:o"), "");
    EXPECT_EQ(Check(&order,
                    "orderid:s clordid:s execid:s owner:s target:s broker:s account:s exchange:s "
                    "code:s client:s expiry_date:s trigger_symbol:s trigger_exchange:s "
                    "trigger_orderid:s trigger_start_time:s trigger_end_time:s created_time:s "
                    "updated_time:s text:s reserved_s:s side:i exec_type:i order_status:i "
                    "order_type:i handinst:i timeinforce:i trigger_type:i trigger_price_type:i "
                    "trigger_price_direction:i order_qty:f order_price:f exec_qty:f exec_price:f "
                    "cum_qty:f avg_price:f release_qty:f trigger_price:f trigger_minqty:f "
                    "trigger_market_rate:f trigger_distance:f displayqty:f strategy_type:i "
                    "trigger_session:i trigger_interval:i trigger_options:i level:i pos:i "
                    "reserved_i:i ac:o instrument:o"), "");
    EXPECT_EQ(Check(&account, "account:s user:s tr:s currency:s gross_avail:f net_avail:f "
                              "buy_avail:f sell_avail:f cash_balance:f account_value:f "
                              "open_equity_order:f position_value:f unbooked:f cash_bf:f"), "");
    EXPECT_EQ(Check(&price, "instrument:o status:s ca:s ccy:s date:s time:s prev_date:s bid:f "
                            "ask:f high:f low:f last:f lastqty:f chg:f open:f per_chg:f close:f "
                            "prev_close:f bid_vol:f ask_vol:f volume:f value:f settle_price:f "
                            "vwap:f amplitude:f money:f equilibrium_price:f equilibrium_vol:f "
                            "deals:i trend:i"), "");
    EXPECT_EQ(Check(&instrument, "exchange:s code:s currency:s market:s country:s underlying:s "
                                 "ticker:s isin:s ric:s sedol:s blp:s feedcode:s status:s ca:s "
                                 "tickrule:s effective_datetime:s maturity_datetime:s type:s "
                                 "sector:s product:s minqty:f strike_price:f multiplier:f "
                                 "ref_price:f decimal:i put_or_call:i"), "");
    EXPECT_EQ(Check(&orderDepthItem, "price:f qty:f prev_price:f prev_qty:f accqty:f orderid:s "
                                     "broker:s date:s time:s level:i exectypereason:i exectype:i"),
              "");
    EXPECT_EQ(Check(&depthItem, "price:f volume:f change:f orders:i level:i"), "");
    EXPECT_EQ(Check(&queueItem, "date:s time:s qty:f qty_changed:f price:f nb:i level:i side:i"),
              "");
    EXPECT_EQ(Check(&tickItem, "date:s time:s qty:f price:f value:f side:i nb:i"), "");
    EXPECT_EQ(Check(&chartItem, "open:f high:f low:f close:f vwap:f volume:f value:f bs:i date:s "
                                "time:s"), "");
    // The strategy itself goes through the same check, with four properties.
    EXPECT_EQ(Check(&strategy, "buy_nb:i sell_nb:i buy_qty:f sell_qty:f"), "");
}

TEST_F(LuaApiTest, ConstructorsAndClassesWithoutOne) {
    // Each chunk goes through run, so the expected text is tostring of its result: 49 for a new
    // order's side, and "0.0" for a float zero, as opposed to "0" for an integer.
    const struct { const char* chunk; const char* result; } cases[] = {
        {"return Order().side", "49"},
        {"return math.type(Order().side)", "integer"},
        {"local o = Order() o.side = 50 return o.side", "50"},
        {"return Order().instrument", "nil"},
        {"return Currency().bid", "0.0"},
        {"return DoubleArray():size()", "0"},
        {"return IntegerArray():size()", "0"},
        {"return Integer():get()", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.chunk), c.result) << c.chunk;

    // Calling any of these classes must raise an error. rfind(prefix, 0) == 0 tests that the
    // result starts with the "error: " that run puts in front.
    for (const char* name : {"Price", "Instrument", "Position", "Account", "TradingSession",
                             "ChartArray", "ChartItem", "TickArray", "TickItem", "QueueArray",
                             "QueueItem", "DepthArray", "DepthItem", "OrderDepthArray",
                             "OrderDepthItem", "Strategy"})
        EXPECT_EQ(Run(std::string("return ") + name + "()").rfind("error: ", 0), 0u) << name;
}

TEST_F(LuaApiTest, ValuesAreConvertedStrictlyAtTheEdge) {
    // Values are not coerced between Lua types: the integer 100 stored in a DoubleArray reads back
    // as a float, and issame given true returns a boolean.
    const struct { const char* chunk; const char* result; } cases[] = {
        // integers: a number with a fraction arrives as 0
        {"local i = Integer() i:set(1500.5) return i:get()", "0"},
        {"local i = Integer() i:set(1500.0) return i:get()", "1500"},
        // texts take strings only
        {"local o = Order() o.account = 'ACC' return o.account", "ACC"},
        // a float stays a float
        {"local a = DoubleArray() a:resize(1) a:set(0, 100) return math.type(a:get(0))", "float"},
        // booleans must be booleans
        {"return type(Order():issame(Order(), true))", "boolean"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.chunk), c.result) << c.chunk;

    // Each chunk passes a value the binding will not convert: a number for a text, 1 for a
    // boolean, the string '5' for an integer, or no index at all.
    for (const char* refused : {"local o = Order() o.account = 5",
                                "return Order():issame(Order(), 1)",
                                "return Integer():set('5')",
                                "return DoubleArray():get()"}) {
        const std::string result = Run(refused);
        // The message must start with the overload error and its list of candidates; the full
        // result is printed on failure.
        EXPECT_EQ(result.rfind("error: No matching overload found, candidates:\n", 0), 0u)
            << refused << " -> " << result;
    }
}

// Each value is at least 2^32, so cutting it to 32 bits would give a small number (2^32 + 3 would
// become 3) instead of the expected refusal.
TEST_F(LuaApiTest, SizesAndIndexesBeyondThirtyTwoBitsAreRefusedNotWrapped) {
    for (const char* refused : {"local a = DoubleArray() a:resize(2^32 + 3) return a:size()",
                                "local a = IntegerArray() a:resize(3) return a:get(2^32 + 1)",
                                "local o = Order() o.level = 2^32 return o.level"}) {
        EXPECT_EQ(Run(refused), "error: bad argument #2 (number out of range)") << refused;
    }
}

TEST_F(LuaApiTest, EachHandOverIsANewValue) {
    // The same order handed over twice: two Lua values, one object.
    ASSERT_EQ(bind::callGlobal(L, {"same", 1, false}, &order, &order), bind::CallStatus::Called);
    // rawequal is false because each hand-over makes a new userdata, and issame is true because
    // both wrap the same order.
    EXPECT_STREQ(lua_tostring(L, -1), "false true");
    lua_pop(L, 1);
}

TEST_F(LuaApiTest, GlobalsAreTheLibrariesTheBindingAndTheClasses) {
    // The sets must match exactly, so a global added or removed by the strategy's setup fails the
    // test either way.
    std::set<std::string> expected = {
        // base library
        "_G", "_VERSION", "assert", "collectgarbage", "dofile", "error", "getmetatable", "ipairs",
        "load", "loadfile", "next", "pairs", "pcall", "print", "rawequal", "rawget", "rawlen",
        "rawset", "require", "select", "setmetatable", "tonumber", "tostring", "type", "xpcall",
        // the other libraries
        "coroutine", "debug", "io", "math", "os", "package", "string", "table", "utf8",
        // the binding's own
        "class", "property", "super",
        // the API's classes
        "Currency", "ChartArray", "DoubleArray", "TradingSession", "Position", "Order", "Account",
        "Price", "Instrument", "OrderDepthArray", "OrderDepthItem", "DepthArray", "DepthItem",
        "QueueArray", "QueueItem", "TickArray", "TickItem", "IntegerArray", "ChartItem", "Integer",
        "Strategy",
        // the system's global functions
        "sleep", "email", "sound", "log",
        // defined by the test's own script
        "check", "run", "same",
    };
    std::set<std::string> found;
    // Standard traversal: lua_next pops the key and pushes the next key and its value. The value
    // is dropped so the key stays for the next call.
    lua_pushglobaltable(L);
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        lua_pop(L, 1);
        // The key is read while lua_next still needs it on the stack. lua_tostring converts a key
        // in place, so this relies on every global key being a string, as all expected ones are.
        found.insert(lua_tostring(L, -1));
    }
    // Pops the global table, leaving the stack as it was.
    lua_pop(L, 1);
    EXPECT_EQ(found, expected);
}

}  // namespace
