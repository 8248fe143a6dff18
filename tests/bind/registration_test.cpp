// Where registration keeps its data: signatures and members live once per
// process, and a state holds only the class tables and what its scripts have
// looked up. None of that may show: each state sees exactly what was
// registered in it, a class reopened later reaches the objects made before,
// and what a script plants through the debug library is refused, not obeyed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lua_fixture.h"
#include "toys.h"

namespace {

int widgetCode(Widget& widget, int offset) {
    return widget.value * 100 + offset;
}
int arityThree(Gadget&, int, int, int) {
    return 3;
}

std::size_t heapBytes(lua_State* L) {
    bind::collectGarbage(L);
    return static_cast<std::size_t>(lua_gc(L, LUA_GCCOUNT, 0)) * 1024 + static_cast<std::size_t>(lua_gc(L, LUA_GCCOUNTB, 0));
}

class Registration : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        LifeCount::reset();
        registerToys(L);
    }
};

TEST_F(Registration, AClassCostsTheStateItsTablesNotItsMembers) {
    struct Wide {
        int value = 4;
        int get() const { return value; }
    };
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) names.push_back("member" + std::to_string(i));
    const std::size_t before = heapBytes(L);
    bind::Class<Wide> wide(L, "Wide");
    wide.constructor();
    for (int i = 0; i < 200; ++i) wide.method(names[i].c_str(), &Wide::get);
    for (int i = 200; i < 300; ++i) wide.property(names[i].c_str(), &Wide::value);
    EXPECT_LT(heapBytes(L) - before, 1024u);
    EXPECT_EQ(run("local w = Wide()\n"
                  "assert(w:member0() == 4 and w:member199() == 4 and w.member200 == 4 and w.member299 == 4)\n"
                  "w.member250 = 9; assert(w:member7() == 9)\n"
                  "assert(w.member300 == nil and Wide.member200 == nil and Wide.member5 == w.member5)"),
              "");
}

TEST_F(Registration, EachStateSeesOnlyWhatWasRegisteredInIt) {
    lua_State* other = luaL_newstate();
    ASSERT_EQ(bind::openStandardLibraries(other), LUA_OK);
    bind::Class<Widget>(other, "Widget").constructor().property("value", &Widget::value).method("code", &widgetCode);
    bind::Class<Widget>(L, "Widget").method("twice", &Widget::twice);
    EXPECT_EQ(eval("Widget():twice()"), "integer 2");
    EXPECT_EQ(eval("Widget().code"), "nil nil");
    ASSERT_EQ(luaL_dostring(other, "local w = Widget(); w.value = 3; return w:code(4), w.twice"), LUA_OK)
        << lua_tostring(other, -1);
    EXPECT_EQ(lua_tointeger(other, -2), 304);
    EXPECT_TRUE(lua_isnil(other, -1));
    lua_close(other);
}

TEST_F(Registration, AReopenedClassReachesObjectsMadeBefore) {
    bind::Class<FancyWidget>(L, "FancyWidget").constructor().method("twice", &FancyWidget::twice);
    ASSERT_EQ(run("g = Gadget(); f = FancyWidget(); w = Widget()\n"
                  "assert(g:arity(1) == 1 and f:twice() == 2 and w.twice == nil and f.value == nil)"),
              "");
    bind::Class<Gadget>(L, "Gadget").method("arity", &arityThree);
    bind::Class<FancyWidget>(L, "FancyWidget").property("value", &FancyWidget::value);
    bind::Class<Widget>(L, "Widget").method("twice", &Widget::twice).method("value", &widgetCode);
    EXPECT_EQ(run("assert(g:arity(1) == 1 and g:arity(1, 2, 3) == 3)\n"
                  "f.value = 5; assert(f.value == 5 and f:twice() == 10)\n"
                  "assert(w:twice() == 2 and w:value(7) == 107)"),
              "");
    // "value" is now a method of Widget: it is no property any more.
    EXPECT_EQ(run("w.value = 2"), "class 'Widget' has no property 'value'");
}

TEST_F(Registration, TheClassTableOffersTheMethods) {
    EXPECT_EQ(run("local g = Gadget()\n"
                  "assert(g.pick == Gadget.pick and Gadget.pick(g, 'x') == 2 and Gadget.count == nil)\n"
                  "Gadget.extra = 1\n"
                  "local names = {}\n"
                  "for name, value in pairs(Gadget) do\n"
                  "  assert(value == Gadget[name]); names[#names + 1] = name\n"
                  "end\n"
                  "table.sort(names)\n"
                  "result = table.concat(names, ' ')"),
              "");
    lua_getglobal(L, "result");
    EXPECT_STREQ(lua_tostring(L, -1), "arity constItems extra items labelLength pick refill scale");
    lua_pop(L, 1);
}

TEST_F(Registration, OnlyReferencesThatKeepTheirObjectAreFinalized) {
    Gadget hostOwned;
    ASSERT_TRUE(bind::pushLent(L, &hostOwned));
    lua_setglobal(L, "lent");
    ASSERT_TRUE(bind::pushShared(L, std::make_shared<Widget>()));
    lua_setglobal(L, "shared");
    exposeMetatables();
    EXPECT_EQ(run("local gc = function(o) return type(rawget(metaof(o), '__gc')) end\n"
                  "assert(gc(lent) == 'nil' and gc(lent.part) == 'nil' and gc(lent.partPointer) == 'nil')\n"
                  "assert(gc(Gadget()) == 'function' and gc(shared) == 'function')\n"
                  "local owned = Gadget()\n"
                  "assert(metaof(owned).__index == metaof(lent).__index)\n"
                  "assert(tostring(lent):find('^Gadget: ') and tostring(owned):find('^Gadget: '))"),
              "");
}

TEST_F(Registration, PlantedCatalogueReferencesAreRefused) {
    // C code can swap a bound function's upvalue for another light userdata: a pointer
    // to something else entirely, or to a catalogue object of another kind.
    exposeMetatables();
    static const std::uint32_t notACatalogueObject = 0x50525031u;  // a property's mark, alone
    lua_pushlightuserdata(L, const_cast<std::uint32_t*>(&notACatalogueObject));
    lua_setglobal(L, "marked");
    ASSERT_EQ(run("g = Gadget(); local _ = g.count\n"
                  "local x; local function f() return x end\n"
                  "foreign = debug.upvalueid(f, 1)\n"
                  "signatures = select(2, debug.getupvalue(Gadget.pick, 1))\n"
                  "assert(type(signatures) == 'userdata')"),
              "");
    const std::string lost = "bind: a bound function lost its signatures";
    const auto plant = [this](const char* method, const char* value) {
        lua_getglobal(L, "Gadget");
        lua_getfield(L, -1, method);
        lua_getglobal(L, value);
        ASSERT_NE(lua_setupvalue(L, -2, 1), nullptr);
        lua_pop(L, 2);
    };
    plant("pick", "foreign");
    EXPECT_NE(run("g:pick(1)").find(lost), std::string::npos);
    plant("scale", "marked");
    EXPECT_NE(run("g:scale(1)").find(lost), std::string::npos);
    // A script reaches no place where the binding keeps pointers: properties are not
    // cached, so what a script plants in the cache of methods is never read through,
    // and the class table holds only the script's own fields.
    EXPECT_EQ(run("local members = metaof(g)[2]\n"
                  "for _, planted in ipairs({signatures, foreign, marked, 'count', {}, true}) do\n"
                  "  rawset(members, 'ratio', planted)\n"
                  "  assert(type(g.ratio) == 'number')\n"
                  "  g.ratio = 2\n"
                  "  assert(g.ratio == 2)\n"
                  "end\n"
                  "assert(next(Gadget) == nil)\n"
                  "assert(getmetatable(Gadget()) == false)"),
              "");
}

}  // namespace
