// A bound method that returns a lent object (a `T*` of another registered class),
// against a hand-written lua_CFunction doing the same: check the receiver, push a
// userdata holding the pointer, give it a metatable that has no __gc. Scripts make such
// calls all the time (an order's instrument, a price's instrument), so what the binding
// adds to each result, in time and in garbage, is paid on every one. Each run is a Lua
// loop of 1000 calls; every result is garbage at once, and Lua's own incremental
// collector, left to run as in a script, collects it inside the timing.
#include <benchmark/benchmark.h>
#include <bind/bind.h>

namespace {

constexpr int kCallsPerRun = 1000;

struct Leg {
    double price = 1.5;
};

struct Book {
    Leg best;
    Leg* bestLeg() { return &best; }
};

constexpr const char* kLoop =
    "function Loop(n) local book = book for i = 1, n do local leg = book:bestLeg() end end";

// Defines Loop and makes the book (pushed by the setup) the global `book`.
void DefineLoop(lua_State* L) {
    lua_setglobal(L, "book");
    if (luaL_loadstring(L, kLoop) != LUA_OK)
        lua_error(L);
    lua_call(L, 0, 0);
}

// ---- the hand-written binding ------------------------------------------------------

constexpr const char* kHandBook = "HandBook";
constexpr const char* kHandLeg = "HandLeg";

int HandBestLeg(lua_State* L) {
    Book* book = *static_cast<Book**>(luaL_checkudata(L, 1, kHandBook));
    *static_cast<Leg**>(lua_newuserdata(L, sizeof(Leg*))) = &book->best;
    luaL_setmetatable(L, kHandLeg);
    return 1;
}

int SetUpHand(lua_State* L) {
    auto* book = static_cast<Book*>(lua_touserdata(L, 1));
    luaL_newmetatable(L, kHandLeg);
    lua_pop(L, 1);
    luaL_newmetatable(L, kHandBook);
    lua_newtable(L);
    lua_pushcfunction(L, &HandBestLeg);
    lua_setfield(L, -2, "bestLeg");
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
    *static_cast<Book**>(lua_newuserdata(L, sizeof(Book*))) = book;
    luaL_setmetatable(L, kHandBook);
    DefineLoop(L);
    return 0;
}

// ---- the bound classes -------------------------------------------------------------

int SetUpBound(lua_State* L) {
    auto* book = static_cast<Book*>(lua_touserdata(L, 1));
    bind::Class<Leg>(L, "Leg");
    bind::Class<Book>(L, "Book").method("bestLeg", &Book::bestLeg);
    if (!bind::pushLent(L, book))
        lua_error(L);
    DefineLoop(L);
    return 0;
}

// ---- running the loop --------------------------------------------------------------

void RunLoop(benchmark::State& state, lua_CFunction setUp) {
    Book book;
    lua_State* L = luaL_newstate();
    if (!L || bind::openStandardLibraries(L) != LUA_OK ||
        bind::runProtected(L, setUp, &book) != LUA_OK) {
        state.SkipWithError("the Lua state could not be prepared");
        if (L)
            lua_close(L);
        return;
    }
    lua_settop(L, 0);
    for (auto _ : state) {
        const bind::CallStatus status = bind::callGlobal(L, {"Loop", 0, false}, kCallsPerRun);
        lua_settop(L, 0);
        if (status != bind::CallStatus::Called) {
            state.SkipWithError("the Lua loop failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerRun);
    lua_close(L);
}

void LentResultBound(benchmark::State& state) {
    RunLoop(state, &SetUpBound);
}

void LentResultHand(benchmark::State& state) {
    RunLoop(state, &SetUpHand);
}

}  // namespace

BENCHMARK(LentResultBound)->Name("LentResult/Bound")->Unit(benchmark::kMicrosecond);
BENCHMARK(LentResultHand)->Name("LentResult/Hand")->Unit(benchmark::kMicrosecond);
