// Who owns what: objects made by a Lua constructor belong to the state and are
// deleted exactly once; every other object is lent and never deleted by Lua.
#include <memory>

#include "lua_fixture.h"
#include "toys.h"

namespace {

class Ownership : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        // The counters are static, so they are reset per test; each test's expected counts start
        // at zero.
        LifeCount::reset();
        registerToys(L);
    }
};

TEST_F(Ownership, CollectorDeletesUnreferencedLuaObjectsOnce) {
    // Each loop local is garbage once its iteration ends, so the first collection can reclaim all
    // ten.
    ASSERT_EQ(run("for i = 1, 10 do local g = Gadget() end"), "");
    EXPECT_EQ(LifeCount::constructed, 10);
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    EXPECT_EQ(LifeCount::destroyed, 10);
    // A second collection and then closing the state must not destroy again: each object is
    // deleted exactly once.
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    closeState();
    EXPECT_EQ(LifeCount::destroyed, 10);
}

TEST_F(Ownership, ClosingTheStateDeletesObjectsStillReferenced) {
    // All three remain reachable through globals at collection time, so only lua_close finalizes
    // them.
    ASSERT_EQ(run("kept = Gadget(); also = { Gadget(), Gadget() }"), "");
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    EXPECT_EQ(LifeCount::destroyed, 0);
    closeState();
    EXPECT_EQ(LifeCount::constructed, 3);
    EXPECT_EQ(LifeCount::destroyed, 3);
}

TEST_F(Ownership, LentObjectsAreNeverDeleted) {
    Gadget hostOwned;
    ASSERT_TRUE(bind::pushLent(L, &hostOwned));
    lua_setglobal(L, "lent");
    // copy keeps the userdata until the state closes, yet closing deletes nothing. The write
    // reached the host's own object.
    ASSERT_EQ(run("lent.count = 42; copy = lent; lent = nil"), "");
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    closeState();
    EXPECT_EQ(hostOwned.count, 42);
    EXPECT_EQ(LifeCount::destroyed, 0);
}

TEST_F(Ownership, EveryReadIsANewValue) {
    Gadget hostOwned;
    ASSERT_TRUE(bind::pushLent(L, &hostOwned));
    lua_setglobal(L, "lent");
    // Each read of peer pushes a new userdata, so two reads compare unequal and are not rawequal.
    // A write through a is still seen through b because both refer to the same C++ object.
    ASSERT_EQ(run("local g = Gadget(); g.peer = lent\n"
                  "assert(g.peer ~= g.peer and not rawequal(g.peer, g.peer))\n"
                  "local a, b = g.peer, g.peer; a.count = 5; assert(b.count == 5)"),
              "");
}

TEST_F(Ownership, PointerPropertyReadKeepsItsSourceAlive) {
    // The temporary Gadgets are reachable only through part and embedded. Collection destroys
    // nothing, so a member read keeps its Gadget alive, whether the member is a pointer or
    // embedded.
    ASSERT_EQ(run("part = Gadget().partPointer; embedded = Gadget().part"), "");
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    EXPECT_EQ(LifeCount::destroyed, 0);
    ASSERT_EQ(run("assert(part.size == 3 and embedded.size == 3); part.size = 4; assert(part.size == 4)"), "");
    ASSERT_EQ(run("part = nil"), "");
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    // Dropping each member value lets exactly its own Gadget go.
    EXPECT_EQ(LifeCount::destroyed, 1);
    ASSERT_EQ(run("embedded = nil"), "");
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    EXPECT_EQ(LifeCount::destroyed, 2);
}

// What a C++ side that shares its objects with scripts holds.
std::shared_ptr<Gadget> shelved;
// Returns a copy of shelved; after the reset below it is empty and reaches Lua as nil.
std::shared_ptr<Gadget> takeShelved() { return shelved; }

TEST_F(Ownership, SharedObjectOutlivesTheCxxSideWhileAScriptHoldsIt) {
    bind::function(L, "takeShelved", &takeShelved);
    shelved = std::make_shared<Gadget>();
    ASSERT_EQ(run("kept = takeShelved(); also = takeShelved(); assert(takeShelved() ~= nil)"), "");
    shelved.reset();  // dropped from every C++ list
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    EXPECT_EQ(LifeCount::destroyed, 0);
    // The +1 seen through also gives 8, so kept and also share one Gadget; the default count of 7
    // becomes 8.
    ASSERT_EQ(run("kept.count = kept.count + 1; assert(also.count == 8)"), "");
    ASSERT_EQ(run("kept = nil"), "");
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    // also still holds the Gadget, so dropping kept alone destroys nothing.
    EXPECT_EQ(LifeCount::destroyed, 0);
    ASSERT_EQ(run("also = nil"), "");
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    EXPECT_EQ(LifeCount::destroyed, 1);
    EXPECT_EQ(eval("takeShelved()"), "nil nil");
}

TEST_F(Ownership, WhatAHeldObjectHandsOutHoldsItThroughAFinalizerCalledByHand) {
    // C code can call a finalizer directly, and twice; what the object handed out
    // before (a member inside it, an iterator over its list) must stay sound.
    bind::function(L, "takeShelved", &takeShelved);
    // metaof gets past the metatable protection, so the chunk can fetch __gc and call it by hand.
    exposeMetatables();
    shelved = std::make_shared<Gadget>();
    shelved->refill(2);
    // The loop handles an owned Gadget and a shared one. For each, the part and iterator are taken
    // before __gc runs twice, and all three values are kept in globals.
    ASSERT_EQ(run("for _, g in ipairs({Gadget(), takeShelved()}) do\n"
                  "  g:refill(2)\n"
                  "  local part, items = g.part, g:items()\n"
                  "  local gc = metaof(g).__gc\n"
                  "  gc(g); gc(g)\n"
                  "  parts = parts or {}; parts[#parts + 1] = part\n"
                  "  lists = lists or {}; lists[#lists + 1] = items\n"
                  "  released = released or {}; released[#released + 1] = g\n"
                  "end"),
              "");
    shelved.reset();
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    // Nothing is destroyed, though every finalizer ran twice and shelved is reset: the parts still
    // hold both Gadgets.
    EXPECT_EQ(LifeCount::destroyed, 0);
    EXPECT_EQ(run("assert(parts[1].size == 3 and parts[2].size == 3)"), "");
    for (const char* use : {"return released[1].count", "return released[2]:arity(1)", "return lists[1]()",
                            "return lists[2]()"}) {
        // The parts still work, but the finalized userdata and their iterators refuse any use with
        // the released message.
        EXPECT_EQ(run(use), "this Gadget was released by its finalizer and can no longer be used") << use;
    }
    ASSERT_EQ(run("parts = nil"), "");
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    // Dropping the parts frees both Gadgets, each deleted once despite its two finalizer calls.
    EXPECT_EQ(LifeCount::destroyed, 2);
}

TEST_F(Ownership, SharedArgumentOfACallIsHeldByTheScript) {
    ASSERT_EQ(run("function keep(g) kept = g end"), "");
    auto gadget = std::make_shared<Gadget>();
    gadget->count = 12;
    // The shared_ptr passed as an argument is held by the script once keep stores it, so resetting
    // the C++ copy does not free it.
    ASSERT_EQ(bind::callGlobal(L, {"keep", 0, true}, gadget), bind::CallStatus::Called);
    gadget.reset();
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    EXPECT_EQ(LifeCount::destroyed, 0);
    EXPECT_EQ(eval("kept.count"), "integer 12");
    // It passes wherever the class itself is taken.
    ASSERT_EQ(run("local other = Gadget(); other.peer = kept; assert(other.peer.count == 12)"), "");
    closeState();
    // Two deletions at close: the shared Gadget and the one made as other.
    EXPECT_EQ(LifeCount::destroyed, 2);
}

TEST_F(Ownership, ThrowingConstructorLeavesNothingBehind) {
    EXPECT_EQ(run("Fragile()"), "std::runtime_error: 'cannot build'");
    // A collection right after the failed constructor must succeed with nothing half-built to
    // finalize.
    EXPECT_EQ(bind::collectGarbage(L), LUA_OK);
}

TEST_F(Ownership, ScriptsCannotReachTheMetatable) {
    // Scripts get false in place of the metatable, and setmetatable on a Gadget is refused.
    EXPECT_EQ(eval("getmetatable(Gadget())"), "boolean false");
    EXPECT_NE(run("setmetatable(Gadget(), {})"), "");
}

TEST_F(Ownership, ResurrectedObjectIsNeverReachedAfterDeletion) {
    // The table's finalizer runs first and saves the gadget; the gadget's own
    // finalizer then deletes the C++ object. The saved userdata must refuse use.
    ASSERT_EQ(run("do local g = Gadget(); setmetatable({ g }, { __gc = function(t) saved = t[1] end }) end"), "");
    ASSERT_EQ(bind::collectGarbage(L), LUA_OK);
    // The Gadget's finalizer deleted the C++ object although saved brought its userdata back.
    ASSERT_EQ(LifeCount::destroyed, 1);
    const std::string released = "this Gadget was released by its finalizer and can no longer be used";
    EXPECT_EQ(run("return saved:arity(1)"), released);
    EXPECT_EQ(run("return saved.count"), released);
    closeState();
    // Closing the state must not delete the resurrected object again.
    EXPECT_EQ(LifeCount::destroyed, 1);
}

TEST_F(Ownership, ForeignUserdataWearingOurMetatableIsRefused) {
    // Scripts can no longer dress another library's userdata as a Gadget, but C
    // code can: it must be refused, and collecting it must delete nothing.
    exposeMetatables();
    ASSERT_EQ(run("handle = io.tmpfile(); meta = metaof(Gadget())"), "");
    lua_getglobal(L, "handle");
    lua_getglobal(L, "meta");
    // Scripts cannot do this, but the C API can put a Gadget's metatable on the file handle.
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
    // rfind with position 0 tests for a prefix. Reading, calling, or assigning the handle as a
    // peer all treat it as no Gadget at all.
    EXPECT_EQ(run("return handle.count").rfind("No matching overload found, candidates:\n", 0), 0u);
    EXPECT_EQ(run("return handle:arity(1)").rfind("No matching overload found, candidates:\n", 0), 0u);
    EXPECT_EQ(run("Gadget().peer = handle").rfind("No matching overload found, candidates:\n", 0), 0u);
    ASSERT_EQ(run("handle = nil"), "");
    EXPECT_EQ(bind::collectGarbage(L), LUA_OK);
    closeState();
    // The one Gadget made only to fetch its metatable is deleted, and finalizing the dressed
    // handle deletes nothing extra.
    EXPECT_EQ(LifeCount::destroyed, LifeCount::constructed);
}

TEST_F(Ownership, ObjectsShowTheirClassName) {
    // The text starts with the class name and ": ". A member value shows its own class,
    // GadgetPart.
    EXPECT_EQ(run("assert(tostring(Gadget()):find('^Gadget: '))"), "");
    EXPECT_EQ(run("assert(tostring(Gadget().part):find('^GadgetPart: '))"), "");
}

}  // namespace
