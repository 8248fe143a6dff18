// Lua classes of the market-data series and their items: ChartArray and ChartItem,
// TickArray and TickItem, QueueArray and QueueItem, DepthArray and DepthItem,
// OrderDepthArray and OrderDepthItem.
#include <bind/class.h>

#include "engine/arrays/ChartArray.h"
#include "engine/arrays/DepthArray.h"
#include "engine/arrays/DoubleArray.h"
#include "engine/arrays/OrderDepthArray.h"
#include "engine/arrays/QueueArray.h"
#include "engine/arrays/TickArray.h"
#include "engine/lua/Registration.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"

namespace lua_api {

using ChartItem = ChartArray::Item;

namespace {

// Bar i, or nil, handed over shared: it stays readable after the series drops it.
std::shared_ptr<ChartItem> BarAt(const ChartArray& chart, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= chart.items.size())
        return nullptr;
    return chart.items[static_cast<std::size_t>(i)];
}

// Item i of a tick or queue array, or nil. A strategy's own array refers to the host's
// items until it makes copies of its own; the item a script reads is always such a copy,
// so that it lies in the array it came from and lives as long as the script's reference
// to it, whatever the host frees meanwhile, and a script that writes to it changes no
// other strategy's data.
template <class Array>
typename Array::Item* OwnItemAt(Array& array, int i) {
    return array.get(i) != nullptr ? array.ownItem(i) : nullptr;
}

}  // namespace

void RegisterChartArray(lua_State* L) {
    bind::Class<ChartArray>(L, "ChartArray")
        .property("instrument", &ChartArray::instrument)
        .method("code", &ChartArray::code)
        .method("exchange", &ChartArray::exchange)
        .method("size", &ChartArray::size)
        .method("resize", &ChartArray::resize)
        .method("get", &BarAt)
        .method("get", static_cast<void (ChartArray::*)(DoubleArray*, int, int, int) const>(
                           &ChartArray::get))
        .method("set", static_cast<void (ChartArray::*)(int, ChartItem*)>(&ChartArray::set))
        .method("set", static_cast<void (ChartArray::*)(const DoubleArray*, int, int, int)>(
                           &ChartArray::set));
}

void RegisterChartItem(lua_State* L) {
    bind::Class<ChartItem>(L, "ChartItem")
        .property("open", &ChartItem::open)
        .property("high", &ChartItem::high)
        .property("low", &ChartItem::low)
        .property("close", &ChartItem::close)
        .property("vwap", &ChartItem::vwap)
        .property("volume", &ChartItem::volume)
        .property("value", &ChartItem::value)
        .property("bs", &ChartItem::bs)
        .property("date", &ChartItem::date)
        .property("time", &ChartItem::time);
}

void RegisterTickArray(lua_State* L) {
    bind::Class<TickArray>(L, "TickArray")
        .property("instrument", &TickArray::instrument)
        .method("code", &TickArray::code)
        .method("exchange", &TickArray::exchange)
        .method("size", &TickArray::size)
        .method("get", &OwnItemAt<TickArray>)
        .method("finished", &TickArray::finished);
}

void RegisterTickItem(lua_State* L) {
    using Item = TickArray::Item;
    bind::Class<Item>(L, "TickItem")
        .property("date", &Item::date)
        .property("time", &Item::time)
        .property("qty", &Item::qty)
        .property("price", &Item::price)
        .property("value", &Item::value)
        .property("side", &Item::side)
        .property("nb", &Item::nb);
}

void RegisterQueueArray(lua_State* L) {
    bind::Class<QueueArray>(L, "QueueArray")
        .property("instrument", &QueueArray::instrument)
        .method("code", &QueueArray::code)
        .method("exchange", &QueueArray::exchange)
        .method("size", &QueueArray::size)
        .method("get", &OwnItemAt<QueueArray>)
        .method("finished", &QueueArray::finished);
}

void RegisterQueueItem(lua_State* L) {
    using Item = QueueArray::Item;
    bind::Class<Item>(L, "QueueItem")
        .property("date", &Item::date)
        .property("time", &Item::time)
        .property("qty", &Item::qty)
        .property("qty_changed", &Item::qty_changed)
        .property("price", &Item::price)
        .property("nb", &Item::nb)
        .property("level", &Item::level)
        .property("side", &Item::side)
        .method("party", &Item::party);
}

void RegisterDepthArray(lua_State* L) {
    bind::Class<DepthArray>(L, "DepthArray")
        .property("instrument", &DepthArray::instrument)
        .method("code", &DepthArray::code)
        .method("exchange", &DepthArray::exchange)
        .method("size", &DepthArray::size)
        .method("get", &DepthArray::get);
}

void RegisterDepthItem(lua_State* L) {
    using Item = DepthArray::Item;
    bind::Class<Item>(L, "DepthItem")
        .property("price", &Item::price)
        .property("volume", &Item::volume)
        .property("change", &Item::change)
        .property("orders", &Item::orders)
        .property("level", &Item::level)
        .method("myordersnumber", &Item::myordersnumber)
        .method("acordersnumber", &Item::acordersnumber)
        .method("myordersqty", &Item::myordersqty)
        .method("acordersqty", &Item::acordersqty)
        .method("getmyorder", &Item::getmyorder);
}

void RegisterOrderDepthArray(lua_State* L) {
    bind::Class<OrderDepthArray>(L, "OrderDepthArray")
        .property("instrument", &OrderDepthArray::instrument)
        .method("code", &OrderDepthArray::code)
        .method("exchange", &OrderDepthArray::exchange)
        .method("size", &OrderDepthArray::size)
        .method("get", &OrderDepthArray::get)
        .method("bestbid", &OrderDepthArray::bestbid)
        .method("bestask", &OrderDepthArray::bestask);
}

void RegisterOrderDepthItem(lua_State* L) {
    using Item = OrderDepthArray::Item;
    bind::Class<Item>(L, "OrderDepthItem")
        .property("price", &Item::price)
        .property("qty", &Item::qty)
        .property("prev_price", &Item::prev_price)
        .property("prev_qty", &Item::prev_qty)
        .property("accqty", &Item::accqty)
        .property("orderid", &Item::orderid)
        .property("broker", &Item::broker)
        .property("date", &Item::date)
        .property("time", &Item::time)
        .property("level", &Item::level)
        .property("exectypereason", &Item::exectypereason)
        .property("exectype", &Item::exectype)
        .method("ismyorder", &Item::ismyorder);
}

}  // namespace lua_api
