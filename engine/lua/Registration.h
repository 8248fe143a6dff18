// One registration function per Lua class of the API. Each is a single table that reads
// like the class's Lua interface; RegisterLuaApi calls them in the API's order.
//
// Objects that the plug-in may free while a script still refers to them (a chart bar,
// a strategy's own arrays and bar series, an order the route recorded) are handed over
// shared: the script's reference keeps them alive. Objects of the host (an order of a
// depth level, the instrument of a record) are lent: Lua holds a reference, never
// ownership, and a script that keeps one past the callback that received it must not
// use it once the host has dropped the object.
#pragma once

struct lua_State;

namespace lua_api {

void RegisterCurrency(lua_State* L);
void RegisterChartArray(lua_State* L);
void RegisterDoubleArray(lua_State* L);
void RegisterTradingSession(lua_State* L);
void RegisterPosition(lua_State* L);
void RegisterOrder(lua_State* L);
void RegisterAccount(lua_State* L);
void RegisterPrice(lua_State* L);
void RegisterInstrument(lua_State* L);
void RegisterOrderDepthArray(lua_State* L);
void RegisterOrderDepthItem(lua_State* L);
void RegisterDepthArray(lua_State* L);
void RegisterDepthItem(lua_State* L);
void RegisterQueueArray(lua_State* L);
void RegisterQueueItem(lua_State* L);
void RegisterTickArray(lua_State* L);
void RegisterTickItem(lua_State* L);
void RegisterIntegerArray(lua_State* L);
void RegisterChartItem(lua_State* L);
void RegisterInteger(lua_State* L);
void RegisterStrategy(lua_State* L);
// The indicator methods of Strategy (engine/indicators/); RegisterStrategy adds them.
void RegisterIndicators(lua_State* L);

}  // namespace lua_api
