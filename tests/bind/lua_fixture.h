// A fresh Lua state per test, prepared as for any script: the standard
// libraries, then the class helpers.
#pragma once

#include <string>

#include <bind/bind.h>
#include <gtest/gtest.h>

class LuaTest : public ::testing::Test {
protected:
    void SetUp() override {
        L = luaL_newstate();
        ASSERT_NE(L, nullptr);
        ASSERT_EQ(bind::openStandardLibraries(L), LUA_OK);
        ASSERT_EQ(bind::open(L), LUA_OK);
        ASSERT_EQ(lua_gettop(L), 0);
    }

    void TearDown() override { closeState(); }

    void closeState() {
        if (L != nullptr) lua_close(L);
        L = nullptr;
    }

    // Runs a chunk in protected mode: "" when it ran, else the error text.
    // Checks that the stack is left exactly as it was.
    std::string run(const std::string& code) {
        const int top = lua_gettop(L);
        std::string error;
        if (luaL_loadstring(L, code.c_str()) != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK) {
            const char* text = lua_tostring(L, -1);
            error = text != nullptr ? text : "(error value without text)";
            if (error.empty()) error = "(empty error text)";
            lua_pop(L, 1);
        }
        EXPECT_EQ(lua_gettop(L), top) << code;
        return error;
    }

    // The value of a Lua expression as "<type> <tostring>", numbers with their
    // subtype: "integer 5", "float 100.0", "string abc", "nil nil".
    std::string eval(const std::string& expression) {
        const std::string code = "local v = (" + expression +
                                 ")\n"
                                 "local kind = math.type(v) or type(v)\n"
                                 "result = kind .. ' ' .. (kind == 'userdata' and '' or tostring(v))";
        const std::string error = run(code);
        if (!error.empty()) return "error " + error;
        lua_getglobal(L, "result");
        std::string text = lua_tostring(L, -1);
        lua_pop(L, 1);
        return text;
    }

    // Gives chunks the global metaof(value): the value's metatable as C code sees
    // it, past the protection that keeps it from scripts.
    void exposeMetatables() {
        lua_pushcfunction(L, [](lua_State* state) -> int {
            if (!lua_getmetatable(state, 1)) lua_pushnil(state);
            return 1;
        });
        lua_setglobal(L, "metaof");
    }

    lua_State* L = nullptr;
};
