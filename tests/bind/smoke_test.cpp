/*
 * Checks end to end that a Toy class, bound with a constructor, three properties and two methods,
 * can be built, read, written and called from one Lua chunk in a state prepared by bind::open.
 */
#include <bind/bind.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

struct Toy {
    int number = 7;
    std::string text = "abc";
    Toy* next = nullptr;
    int twice(int v) const { return 2 * v; }
    std::vector<Toy*> list;
    std::vector<Toy*>& items() { return list; }
};

TEST(Smoke, Works) {
    lua_State* L = luaL_newstate();
    ASSERT_EQ(bind::openStandardLibraries(L), LUA_OK);
    ASSERT_EQ(bind::open(L), LUA_OK);
    bind::Class<Toy>(L, "Toy").constructor().property("number", &Toy::number).property("text", &Toy::text)
        .property("next", &Toy::next).method("twice", &Toy::twice).method("items", &Toy::items);
    const char* code = "local t = Toy(); assert(t.number == 7); t.number = 9; assert(t:twice(t.number) == 18);"
                       "assert(t.text == 'abc'); t.next = Toy(); assert(t.next.number == 7)";
    // On failure, the error message left on top of the stack is printed with the assertion.
    ASSERT_EQ(luaL_dostring(L, code), LUA_OK) << lua_tostring(L, -1);
    lua_close(L);
}
