// The debug library cannot hand out or rewrite what C code trusts (the registry,
// upvalues of C functions, user values and metatables of userdata, the locals and
// functions of C frames); what belongs to Lua code stays as open as before.
#include "lua_fixture.h"
#include "toys.h"

namespace {

class DebugGuard : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        registerToys(L);
        source.children = {&child};
        ASSERT_TRUE(bind::pushLent(L, &source));
        lua_setglobal(L, "source");
    }
    Gadget child;
    Gadget source;
};

TEST_F(DebugGuard, WhatCCodeKeepsCannotBeRewritten) {
    struct Case {
        const char* code;
        const char* message;
    } const cases[] = {
        {"debug.setupvalue(Gadget.refill, 1, 42)", "the upvalues of a C function cannot be changed"},
        {"debug.setupvalue(source:items(), 1, io.stdout)", "the upvalues of a C function cannot be changed"},
        {"debug.setuservalue(source, nil)", "the value of a userdata cannot be changed"},
        {"debug.setuservalue(io.stdout, {})", "the value of a userdata cannot be changed"},
        {"table.sort({3, 1, 2}, function(a, b) debug.setlocal(2, 1, 'x') return a < b end)",
         "the locals of a C function cannot be changed"},
        // A file's metatable on a bound object would let io read it as a FILE*.
        {"debug.setmetatable(source, getmetatable(io.stdout))", "the metatable of a userdata cannot be changed"},
        {"debug.setmetatable(io.stdout, nil)", "the metatable of a userdata cannot be changed"},
        // The package library's handles of loaded C libraries, among others, live there.
        {"debug.getregistry()", "the registry belongs to C code"},
        // Its finalizer and member lookup are for C code to call.
        {"debug.getmetatable(source)", "the metatable of this userdata is protected"},
        {"debug.getmetatable(Gadget())", "the metatable of this userdata is protected"},
    };
    for (const Case& c : cases) {
        const std::string error = run(c.code);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.code << ": " << error;
    }
    // The guarded setters still check their arguments as the library's own do.
    EXPECT_NE(run("debug.setuservalue(1, {})").find("userdata expected"), std::string::npos);
    EXPECT_NE(run("debug.setlocal(100, 1, 1)").find("level out of range"), std::string::npos);
    EXPECT_EQ(eval("(function() local n = 0 for g in source:items() do n = n + 1 end return n end)()"), "integer 1");
}

TEST_F(DebugGuard, CFramesShowNeitherTheirFunctionNorTheirSlots) {
    // A hook sees every call the binding makes: the member lookup of an object, a
    // bound method, the protected steps. None of their functions or stack slots
    // reaches the script; the frames themselves stay visible as C frames.
    EXPECT_EQ(run("seen, frames = {}, 0\n"
                  "debug.sethook(function()\n"
                  "  for level = 2, 5 do\n"
                  "    local i = debug.getinfo(level, 'fS')\n"
                  "    if i and i.what == 'C' then\n"
                  "      frames = frames + 1\n"
                  "      seen[#seen + 1] = i.func\n"
                  "      for n = 1, 4 do seen[#seen + 1] = select(2, debug.getlocal(level, n)) end\n"
                  "    end\n"
                  "  end\n"
                  "end, 'cr')\n"
                  "local _ = source.count, source:pick(1), pcall(Gadget.pick, source, 1)\n"
                  "debug.sethook()\n"
                  "assert(frames > 0, 'no C frame seen')\n"
                  "local k, v = next(seen)\n"
                  "if k then error('a C frame showed ' .. tostring(v)) end"),
              "");
    EXPECT_EQ(eval("debug.getinfo(0, 'f').func"), "nil nil");
    EXPECT_EQ(eval("debug.getlocal(0, 1)"), "nil nil");
    EXPECT_EQ(eval("debug.getinfo(0, 'S').what"), "string C");
}

TEST_F(DebugGuard, WhatLuaCodeOwnsStaysOpen) {
    EXPECT_EQ(run("local x = 1\n"
                  "local function f() return x end\n"
                  "assert(debug.setupvalue(f, 1, 5) == 'x' and x == 5)\n"
                  "local y = 1\n"
                  "assert(debug.setlocal(1, 3, 7) == 'y' and y == 7)\n"
                  "local co = coroutine.create(function() local z = 1 coroutine.yield() return z end)\n"
                  "coroutine.resume(co)\n"
                  "assert(debug.setlocal(co, 1, 1, 9) == 'z')\n"
                  "local ok, z = coroutine.resume(co)\n"
                  "assert(ok and z == 9)\n"
                  "local t = setmetatable({}, {})\n"
                  "assert(debug.setmetatable(t, nil) == t)"),
              "");
}

TEST_F(DebugGuard, AClassWhoseRecordWasRemovedCannotTakeABase) {
    // The class helpers' table of records is an upvalue of each class's __index.
    EXPECT_EQ(run("class 'A'\n"
                  "local setter = class 'B'\n"
                  "local _, records = debug.getupvalue(getmetatable(A).__index, 2)\n"
                  "records[B] = nil\n"
                  "setter(A)")
                  .find("class: the record of a class is gone") != std::string::npos,
              true);
    EXPECT_EQ(eval("1 + 1"), "integer 2");
}

}  // namespace
