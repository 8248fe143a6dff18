// The binding takes three shortcuts: a class table leads to its class through a record
// found by the table's identity; an object is an instance when its metatable bears the
// binding's mark; and a cached property is a token, a userdata whose block carries a
// mark of its own. None may trust what a script can make or change.
// Each test hands a script what it could only reach if a guard failed (the lookup
// functions, a members cache) and lets it plant, in every slot it can write, every value
// it can get hold of: whatever the upvalues of the reachable functions hold, the
// addresses debug.upvalueid gives, userdata of every size the libraries make, and the
// marks themselves, chosen as numbers or packed into strings. Nothing planted may be
// followed, and the state goes on working.
#include <string>

#include "lua_fixture.h"
#include "toys.h"

namespace {

// Leaves in `planted` every value of the kinds a shortcut could be fooled by that a
// script can get: userdata (light and full) found in the upvalues of every function it
// reaches, and in the tables those lead to; the addresses of those upvalues; userdata
// of the io library and the snapshots of list iterators, of several sizes; and numbers
// and strings holding the marks' bit patterns.
const char* const GATHER = R"(
planted = {}
local seen = {}
local function keep(v)
  if v ~= nil and not seen[v] then seen[v] = true planted[#planted + 1] = v end
end
local walk
local function walkFunction(f)
  for n = 1, 255 do
    local name, v = debug.getupvalue(f, n)
    if name == nil then break end
    keep(debug.upvalueid(f, n))
    walk(v)
  end
end
walk = function(v)
  local kind = type(v)
  if kind == 'userdata' then keep(v) return end
  if (kind ~= 'function' and kind ~= 'table') or seen[v] then return end
  seen[v] = true
  if kind == 'function' then walkFunction(v) return end
  for k, value in next, v do walk(k) walk(value) end
  local ok, meta = pcall(debug.getmetatable, v)
  if ok then walk(meta) end
end
local g = Gadget()
for n = 0, 3 do g:refill(n) walk(g:items()) walk(g:constItems()) end
walk(_G)
for _, name in ipairs({'Gadget', 'GadgetPart', 'Widget', 'Fragile'}) do
  for _, method in pairs(_G[name]) do walk(method) end
end
local marks = {0x50525031, 0x4F424A31, 0x53485031, 0x4F564C31, 0xB17D000050525054}
for _, mark in ipairs(marks) do
  walk(io.lines('/dev/null', mark, mark, mark))
  keep(string.pack('<i8i8', mark, mark))
  keep(string.pack('<I4I4i8i8', mark & 0xFFFFFFFF, 0, mark, mark))
  keep(mark)
end
keep(io.tmpfile())
keep(io.stdout)
)";

class ShortcutAttacks : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        LifeCount::reset();
        registerToys(L);
        exposeMetatables();
        ASSERT_EQ(run(GATHER), "");
        ASSERT_EQ(run("local kinds = {}\n"
                      "for _, v in ipairs(planted) do kinds[type(v)] = true end\n"
                      "assert(kinds.userdata and kinds.string and kinds.number)"),
                  "");
    }
};

TEST_F(ShortcutAttacks, OnlyTheBindingsOwnMetatablesMakeAnInstance) {
    // The member lookup and assignment of Gadget's instances, as if a hook had caught
    // them, handed values whose metatables a script wrote: a table's, a string's and a
    // file handle's (the io library leaves that one open). Each such metatable gets the
    // layout of an instance metatable, the class table, a members cache whose entries
    // are the script's own, and in every slot around them each planted value in turn.
    ASSERT_EQ(run("local meta = metaof(Gadget())\n"
                  "lookup, assign = meta.__index, meta.__newindex\n"
                  "assert(type(lookup) == 'function' and type(assign) == 'function')"),
              "");
    EXPECT_EQ(run("local function trap() error('a forged member was followed') end\n"
                  "local forged = {count = trap, ratio = trap, pick = trap}\n"
                  "local objects = {setmetatable({}, {}), '', io.stdout, io.tmpfile()}\n"
                  "local metas = {}\n"
                  "for i, object in ipairs(objects) do metas[i] = getmetatable(object) end\n"
                  "for _, v in ipairs(planted) do\n"
                  "  for slot = 1, 4 do\n"
                  "    for i, object in ipairs(objects) do\n"
                  "      local m = metas[i]\n"
                  "      rawset(m, 1, Gadget) rawset(m, 2, forged) rawset(m, 3, true) rawset(m, 4, true)\n"
                  "      rawset(m, slot, v)\n"
                  "      for _, name in ipairs({'count', 'ratio', 'pick'}) do\n"
                  "        local ok, result = pcall(lookup, object, name, v)\n"
                  "        if result == trap then error('lookup followed a forged members cache') end\n"
                  "        if ok and result ~= nil then error('lookup found ' .. tostring(result)) end\n"
                  "        ok, result = pcall(assign, object, name, 1)\n"
                  "        if not ok then error('assign followed a forged members cache: ' .. tostring(result)) end\n"
                  "      end\n"
                  "    end\n"
                  "  end\n"
                  "end"),
              "");
    // The real ones still work.
    EXPECT_EQ(run("local g = Gadget()\n"
                  "g.count = 4\n"
                  "assert(lookup(g, 'count') == 4 and lookup(g, 'count', g, 1) == 4 and g.count == 4 and g:pick(1) == 1 and io.stdout:write('') == io.stdout)"),
              "");
}

TEST_F(ShortcutAttacks, NothingAScriptCanMakeReadsAsACachedProperty) {
    // Gadget's members cache, as if a script had reached it: under the names of its
    // properties every planted value in turn, each read and written through.
    EXPECT_EQ(run("local g = Gadget()\n"
                  "g.count, g.ratio, g.y = 5, 2.5, 6\n"
                  "local members = metaof(g)[2]\n"
                  "assert(type(rawget(members, 'count')) == 'userdata')\n"
                  "for _, v in ipairs(planted) do\n"
                  "  for _, name in ipairs({'count', 'ratio', 'y', 'x', 'label'}) do rawset(members, name, v) end\n"
                  "  assert(g.count == 5 and g.ratio == 2.5 and g.y == 6 and g.x == 11 and g.label == 'gadget')\n"
                  "  for _, name in ipairs({'count', 'ratio', 'y'}) do rawset(members, name, v) end\n"
                  "  g.count, g.ratio, g.y = 5, 2.5, 6\n"
                  "  assert(g.count == 5 and g.ratio == 2.5 and g.y == 6)\n"
                  "  rawset(members, 'x', v)\n"
                  "  local ok, message = pcall(function() g.x = 1 end)\n"
                  "  assert(not ok and message == \"property 'x' of class 'Gadget' is read-only\", message)\n"
                  "end"),
              "");
    EXPECT_EQ(eval("Gadget():pick('a') + Widget().value"), "integer 3");
}

TEST_F(ShortcutAttacks, OnlyTheClassTablesThemselvesLeadToTheirClasses) {
    // Tables of the script's making with the metatable of the class tables, raw copies of
    // Gadget's table, tables holding every planted value, and tables made after others
    // were collected: the class tables' metamethods find no class in any of them.
    EXPECT_EQ(run("local meta = debug.getmetatable(Gadget)\n"
                  "local index, pairsOf, construct = meta.__index, meta.__pairs, meta.__call\n"
                  "local fakes = {}\n"
                  "local function copy(t) local c = {} for k, v in next, t do c[k] = v end return c end\n"
                  "for round = 1, 3 do\n"
                  "  fakes[#fakes + 1] = setmetatable({}, meta)\n"
                  "  fakes[#fakes + 1] = setmetatable(copy(Gadget), meta)\n"
                  "  local t = setmetatable({}, meta)\n"
                  "  for i, v in ipairs(planted) do t[i] = v t[v] = v end\n"
                  "  fakes[#fakes + 1] = t\n"
                  "  for _ = 1, 100 do setmetatable({}, meta) end\n"
                  "  collectgarbage()\n"
                  "end\n"
                  "for _, fake in ipairs(fakes) do\n"
                  "  assert(index(fake, 'pick') == nil and fake.pick == nil, 'a fake class table found a method')\n"
                  "  local ok, message = pcall(construct, fake)\n"
                  "  assert(not ok and message:find('not a class with a constructor'), message)\n"
                  "  ok, message = pcall(fake)\n"
                  "  assert(not ok and message:find('not a class with a constructor'), message)\n"
                  "  for name in pairsOf(fake) do assert(rawget(fake, name) ~= nil, 'a fake class table listed ' .. tostring(name)) end\n"
                  "end\n"
                  "assert(Gadget.pick ~= nil and Gadget():pick(1) == 1)"),
              "");
}

}  // namespace
