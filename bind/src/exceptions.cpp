// Turning C++ exceptions into Lua error values. The texts follow the form
// scripts have always seen: "<kind>: '<what>'".
#include <bind/results.h>
#include <bind/status.h>

#include "internal.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

namespace bind::detail {

namespace {

// Three pieces of text that a protected call joins into one string; a null piece has already been
// turned into an empty string.
struct TextParts {
    const char* parts[3];
};

// Runs under lua_pcall, so running out of memory while pushing or joining becomes an error value
// rather than a raise.
int concatenateParts(lua_State* L) {
    const auto* text = static_cast<const TextParts*>(lua_touserdata(L, 1));
    for (const char* part : text->parts) lua_pushstring(L, part);
    lua_concat(L, 3);
    return 1;
}

struct StringCopy {
    const char* data;
    std::size_t size;
};

int copyString(lua_State* L) {
    const auto* text = static_cast<const StringCopy*>(lua_touserdata(L, 1));
    lua_pushlstring(L, text->data, text->size);
    return 1;
}

const char* orEmpty(const char* text) {
    return text != nullptr ? text : "";
}

}  // namespace

// Needs two free slots, for the function and its argument. With them, exactly one value is left:
// the result on success, the error value on failure. Without them, nothing is pushed and it gives
// false.
bool runLeavingOne(lua_State* L, lua_CFunction body, void* data) noexcept {
    if (!lua_checkstack(L, 2)) return false;
    lua_pushcfunction(L, body);
    lua_pushlightuserdata(L, data);
    return lua_pcall(L, 1, 1, 0) == LUA_OK;
}

int pushErrorText(lua_State* L, const char* a, const char* b, const char* c) noexcept {
    TextParts text{{orEmpty(a), orEmpty(b), orEmpty(c)}};
    runLeavingOne(L, &concatenateParts, &text);
    return kRaise;
}

// Sixteen bytes hold any int in decimal with its sign; for example, index 3 gives "bad argument #3
// (number out of range)".
int pushOutOfRange(lua_State* L, int index) noexcept {
    char number[16];
    std::snprintf(number, sizeof number, "%d", index);
    return pushErrorText(L, "bad argument #", number, " (number out of range)");
}

// Copies by size, so a string with embedded zeros keeps them.
int pushStringProtected(lua_State* L, const std::string& value) noexcept {
    StringCopy text{value.data(), value.size()};
    return runLeavingOne(L, &copyString, &text) ? 1 : kRaise;
}

// Rethrows, so it must run inside a catch handler.
int raiseCurrentException(lua_State* L) noexcept {
    try {
        throw;
    } catch (const std::logic_error& error) {
        return pushErrorText(L, "std::logic_error: '", error.what(), "'");
    } catch (const std::runtime_error& error) {
        return pushErrorText(L, "std::runtime_error: '", error.what(), "'");
    } catch (const std::exception& error) {
        return pushErrorText(L, "std::exception: '", error.what(), "'");
    } catch (const char* text) {
        return pushErrorText(L, "c-string: '", text, "'");
    } catch (...) {
        return pushErrorText(L, "Unknown C++ exception");
    }
}

}  // namespace bind::detail
