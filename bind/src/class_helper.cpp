// The script-side class system behind the globals `class`, `property` and
// `super`. It is Lua code: classes made by scripts are plain Lua tables.
#include <bind/call.h>
#include <bind/state.h>

namespace bind {

namespace {

constexpr char kClassHelper[] = R"lua(
local rawget, rawset, setmetatable, getmetatable = rawget, rawset, setmetatable, getmetatable
local error, pcall, type, tostring = error, pcall, type, tostring
local globals = _ENV

-- class table -> { name = ..., base = class table or nil, meta = instance metatable }
local classes = setmetatable({}, { __mode = "k" })
local propertyMark = {}

local function isProperty(value)
  return type(value) == "table" and getmetatable(value) == propertyMark
end

-- The member and the class that defines it, searching the bases in turn.
local function find(class, key)
  while class ~= nil do
    local value = rawget(class, key)
    if value ~= nil then return value, class end
    class = classes[class].base
  end
end

local function outsideConstructor()
  error("super can only be called inside the __init of a derived class", 2)
end

-- Runs the nearest __init, with `super` bound to the base of the class that
-- defines it, and restores `super` however the __init ends.
local function initialize(class, object, ...)
  local init, owner = find(class, "__init")
  if init == nil then return end
  local base = classes[owner].base
  local previous = rawget(globals, "super")
  rawset(globals, "super", function(...)
    if base == nil then error("super: class '" .. classes[owner].name .. "' has no base class", 2) end
    initialize(base, object, ...)
  end)
  local ok, message = pcall(init, object, ...)
  rawset(globals, "super", previous)
  if not ok then error(message, 0) end
end

local function newClass(name)
  local class, meta = {}, {}
  classes[class] = { name = name, meta = meta }
  meta.__index = function(object, key)
    local value = find(class, key)
    if isProperty(value) then return value.get(object) end
    return value
  end
  meta.__newindex = function(object, key, value)
    local member = find(class, key)
    if not isProperty(member) then return rawset(object, key, value) end
    if member.set == nil then error("property '" .. tostring(key) .. "' is read-only", 2) end
    member.set(object, value)
  end
  return setmetatable(class, {
    __call = function(_, ...)
      local object = setmetatable({}, meta)
      initialize(class, object, ...)
      return object
    end,
    __index = function(_, key)
      local base = classes[class].base
      if base ~= nil then return base[key] end
    end,
    __tostring = function() return "class " .. name end,
  })
end

function class(name)
  if type(name) ~= "string" then error("class: the name must be a string", 2) end
  local created = newClass(name)
  globals[name] = created
  return function(base)
    if classes[base] == nil then error("class: the base of '" .. name .. "' must be a class", 2) end
    classes[created].base = base
    return created
  end
end

function property(get, set)
  if type(get) ~= "function" then error("property: the getter must be a function", 2) end
  if set ~= nil and type(set) ~= "function" then error("property: the setter must be a function", 2) end
  return setmetatable({ get = get, set = set }, propertyMark)
end

super = outsideConstructor
)lua";

int installClassHelper(lua_State* L) {
    if (luaL_loadbufferx(L, kClassHelper, sizeof kClassHelper - 1, "=class", "t") != LUA_OK) {
        return lua_error(L);
    }
    lua_call(L, 0, 0);
    return 0;
}

}  // namespace

int open(lua_State* L) {
    const int top = lua_gettop(L);
    const int status = runProtected(L, &installClassHelper);
    if (status == LUA_OK) lua_settop(L, top);
    return status;
}

}  // namespace bind
