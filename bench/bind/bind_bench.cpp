// Cost of the binding against hand-written lua_CFunctions doing the same work:
// a method call taking and returning an integer, and a property read, both
// from a Lua loop, as scripts make them. The hand-written class checks its
// receiver with luaL_checkudata and its argument with lua_type, as a careful
// hand-written binding would.
#include <cstring>

#include <benchmark/benchmark.h>
#include <bind/bind.h>

namespace {

constexpr int kCallsPerRun = 1000;

struct Counter {
    int count = 3;
    int add(int value) { return count + value; }
};

// ---- the hand-written binding ------------------------------------------------

constexpr const char* kHandMeta = "HandCounter";

Counter* checkCounter(lua_State* L) {
    return *static_cast<Counter**>(luaL_checkudata(L, 1, kHandMeta));
}

int handAdd(lua_State* L) {
    Counter* counter = checkCounter(L);
    if (lua_gettop(L) != 2 || lua_type(L, 2) != LUA_TNUMBER) return luaL_error(L, "add: bad argument");
    int isInteger = 0;
    const lua_Integer value = lua_tointegerx(L, 2, &isInteger);
    lua_pushinteger(L, counter->add(isInteger ? static_cast<int>(value) : 0));
    return 1;
}

// The cheapest possible form, with no check of the receiver at all: the floor
// that no safe binding can reach.
int uncheckedAdd(lua_State* L) {
    Counter* counter = *static_cast<Counter**>(lua_touserdata(L, 1));
    lua_pushinteger(L, counter->add(static_cast<int>(lua_tointeger(L, 2))));
    return 1;
}

int uncheckedIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) return 1;
    Counter* counter = *static_cast<Counter**>(lua_touserdata(L, 1));
    const char* key = lua_tostring(L, 2);
    if (key != nullptr && std::strcmp(key, "count") == 0) {
        lua_pushinteger(L, counter->count);
        return 1;
    }
    lua_pushnil(L);
    return 1;
}

void pushUncheckedCounter(lua_State* L, Counter* counter) {
    *static_cast<Counter**>(lua_newuserdata(L, sizeof(Counter*))) = counter;
    lua_newtable(L);
    lua_newtable(L);
    lua_pushcfunction(L, &uncheckedAdd);
    lua_setfield(L, -2, "add");
    lua_pushcclosure(L, &uncheckedIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
}

// __index with a property: methods from the table in upvalue 1, then "count".
int handIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) return 1;
    Counter* counter = checkCounter(L);
    const char* key = lua_tostring(L, 2);
    if (key != nullptr && std::strcmp(key, "count") == 0) {
        lua_pushinteger(L, counter->count);
        return 1;
    }
    lua_pushnil(L);
    return 1;
}

void pushHandCounter(lua_State* L, Counter* counter, bool withProperty) {
    *static_cast<Counter**>(lua_newuserdata(L, sizeof(Counter*))) = counter;
    if (luaL_newmetatable(L, kHandMeta)) {
        lua_newtable(L);
        lua_pushcfunction(L, &handAdd);
        lua_setfield(L, -2, "add");
        if (withProperty) {
            lua_pushcclosure(L, &handIndex, 1);
        }
        lua_setfield(L, -2, "__index");
    }
    lua_setmetatable(L, -2);
}

// ---- the bound class ---------------------------------------------------------

struct PlainCounter : Counter {};

void registerBound(lua_State* L) {
    bind::Class<Counter>(L, "Counter").property("count", &Counter::count).method("add", &Counter::add);
    bind::Class<PlainCounter>(L, "PlainCounter").method("add", &PlainCounter::add);
}

// ---- running a Lua loop --------------------------------------------------------

class LoopFixture {
public:
    // `loop` is the body of function(object, n) returning a number.
    LoopFixture(const char* loop, void (*pushObject)(lua_State*, Counter*)) {
        L_ = luaL_newstate();
        bind::openStandardLibraries(L_);
        registerBound(L_);
        luaL_loadstring(L_, loop);
        pushObject(L_, &counter_);
        lua_setglobal(L_, "object");
    }
    ~LoopFixture() { lua_close(L_); }

    // Calls the loop chunk; false when it failed.
    bool run() {
        lua_pushvalue(L_, 1);
        lua_pushinteger(L_, kCallsPerRun);
        const bool ok = lua_pcall(L_, 1, 1, 0) == LUA_OK;
        lua_pop(L_, 1);
        return ok;
    }

private:
    lua_State* L_;
    Counter counter_;
};

constexpr const char* kMethodLoop =
    "local n = ... local o = object local s = 0 for i = 1, n do s = s + o:add(1) end return s";
constexpr const char* kPropertyLoop =
    "local n = ... local o = object local s = 0 for i = 1, n do s = s + o.count end return s";

void runLoop(benchmark::State& state, const char* loop, void (*pushObject)(lua_State*, Counter*)) {
    LoopFixture fixture(loop, pushObject);
    for (auto _ : state) {
        if (!fixture.run()) {
            state.SkipWithError("the Lua loop failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}

void pushBound(lua_State* L, Counter* counter) {
    bind::pushLent(L, counter);
}
void pushBoundPlain(lua_State* L, Counter* counter) {
    bind::pushLent(L, static_cast<PlainCounter*>(counter));
}
void pushHandWithProperty(lua_State* L, Counter* counter) {
    pushHandCounter(L, counter, true);
}
void pushHandMethodsOnly(lua_State* L, Counter* counter) {
    pushHandCounter(L, counter, false);
}

// A class with properties: member look-up goes through an __index function.
void MethodCall_Bound(benchmark::State& state) {
    runLoop(state, kMethodLoop, &pushBound);
}
void MethodCall_Hand(benchmark::State& state) {
    runLoop(state, kMethodLoop, &pushHandWithProperty);
}
// A class with methods only: member look-up is a table look-up.
void MethodCall_HandUnchecked(benchmark::State& state) {
    runLoop(state, kMethodLoop, &pushUncheckedCounter);
}
void MethodCallMethodsOnly_Bound(benchmark::State& state) {
    runLoop(state, kMethodLoop, &pushBoundPlain);
}
void MethodCallMethodsOnly_Hand(benchmark::State& state) {
    runLoop(state, kMethodLoop, &pushHandMethodsOnly);
}
void PropertyRead_Bound(benchmark::State& state) {
    runLoop(state, kPropertyLoop, &pushBound);
}
void PropertyRead_Hand(benchmark::State& state) {
    runLoop(state, kPropertyLoop, &pushHandWithProperty);
}
void PropertyRead_HandUnchecked(benchmark::State& state) {
    runLoop(state, kPropertyLoop, &pushUncheckedCounter);
}

}  // namespace

BENCHMARK(MethodCall_Bound);
BENCHMARK(MethodCall_Hand);
BENCHMARK(MethodCall_HandUnchecked);
BENCHMARK(MethodCallMethodsOnly_Bound);
BENCHMARK(MethodCallMethodsOnly_Hand);
BENCHMARK(PropertyRead_Bound);
BENCHMARK(PropertyRead_Hand);
BENCHMARK(PropertyRead_HandUnchecked);

BENCHMARK_MAIN();
