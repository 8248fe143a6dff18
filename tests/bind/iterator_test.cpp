// List results: an iterator for a generic for loop over a snapshot of the list.
#include "lua_fixture.h"
#include "toys.h"

namespace {

class Iterators : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        // The counters are static, so they are reset before registerToys to let each test count
        // from zero.
        LifeCount::reset();
        registerToys(L);
        // source and its children are fixture members owned by C++; source is lent to Lua and
        // holds only pointers to the children.
        for (Gadget& child : children) source.children.push_back(&child);
        children[1].count = 8;
        children[2].count = 9;
        ASSERT_TRUE(bind::pushLent(L, &source));
        lua_setglobal(L, "source");
    }
    Gadget children[3];
    Gadget source;
};

TEST_F(Iterators, VisitEachItemOnceInOrder) {
    // "789" shows the loop goes in list order: the default count of children[0] is 7, then 8 and
    // 9.
    EXPECT_EQ(eval("(function() local seen = '' for g in source:items() do seen = seen .. g.count end return seen end)()"),
              "string 789");
    EXPECT_EQ(eval("(function() local n = 0 for g in source:constItems() do n = n + 1 end return n end)()"),
              "integer 3");
}

TEST_F(Iterators, EmptyListRunsNoLoopBody) {
    // items() reads the list when it is called, so clearing it after SetUp leaves nothing to
    // visit.
    source.children.clear();
    EXPECT_EQ(eval("(function() local n = 0 for g in source:items() do n = n + 1 end return n end)()"), "integer 0");
}

TEST_F(Iterators, SurviveARefillOfTheirSource) {
    // The loop keeps visiting the three items it started with, although the
    // list is refilled (and its storage reallocated) while it runs.
    EXPECT_EQ(eval("(function()\n"
                   "  local seen = ''\n"
                   "  for g in source:items() do seen = seen .. g.count; source:refill(50) end\n"
                   "  return seen\n"
                   "end)()"),
              "string 789");
    // refill ran inside the loop body, yet the loop still produced "789". The size of 50 shows the
    // refill took effect.
    EXPECT_EQ(source.children.size(), 50u);
}

TEST_F(Iterators, KeepTheirSourceAliveAndSkipNullEntries) {
    // owner is local to the chunk; only the iterator stored in the global iterate still refers to
    // it.
    ASSERT_EQ(run("local owner = Gadget(); owner:refill(2); iterate = owner:items()"), "");
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    EXPECT_EQ(LifeCount::destroyed, 0);
    // The two items made by refill(2) sum to 14, so the iterator still reads the owner's list
    // after a collection.
    EXPECT_EQ(eval("(function() local n = 0 for g in iterate do n = n + g.count end return n end)()"), "integer 14");
    ASSERT_EQ(run("iterate = nil"), "");
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    // Once the iterator is dropped, the owner is the one object destroyed.
    EXPECT_EQ(LifeCount::destroyed, 1);

    // A null entry is skipped instead of ending the loop, so only children[2] (count 9) is
    // counted, though a null comes first.
    source.children = {nullptr, &children[2], nullptr};
    EXPECT_EQ(eval("(function() local n = 0 for g in source:items() do n = n + g.count end return n end)()"), "integer 9");
}

TEST_F(Iterators, ItemsAreLentReferences) {
    // The writes reach the fixture's children, so each loop value refers to the C++ item, not a
    // copy. The collection afterwards must not delete those lent items.
    ASSERT_EQ(run("for g in source:items() do g.count = 1 end"), "");
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    for (const Gadget& child : children) EXPECT_EQ(child.count, 1);
}

}  // namespace
