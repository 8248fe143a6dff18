// The script-side class system behind the globals `class`, `property` and
// `super`. Classes made by scripts are plain Lua tables.
//
// It is written against the C API so that a state whose scripts never define
// a class pays nothing for it: the three globals are light C functions, and
// everything else (the weak class registry, the mark of property tables, each
// class's metatables) is made only when a script calls `class` or `property`.
// Every host state runs a full collection after each callback, so each object
// left in a bare state would be traversed again and again.
//
// Lua errors are longjmps: the functions below hold no C++ object with a
// destructor, and restore `super` through lua_pcall, never through unwinding.
#include <bind/call.h>
#include <bind/state.h>

namespace bind {

namespace {

// Registry key of the per-state data, a table with the slots below.
const char kScriptClassesKey = 0;
constexpr int kClassesSlot = 1;       // class table -> class record; weak keys
constexpr int kPropertyMarkSlot = 2;  // the metatable that marks property tables

// Slots of a class record.
constexpr int kNameSlot = 1;  // the name given to `class`
constexpr int kBaseSlot = 2;  // the base class table, or nil

// Upvalues of the metamethods of a class and of its instances.
constexpr int kClassUpvalue = 1;
constexpr int kClassesUpvalue = 2;
constexpr int kThirdUpvalue = 3;  // the property mark, the instance metatable or the name

constexpr char kSuper[] = "super";

// Pushes the per-state data, making it on first use.
void pushScriptClasses(lua_State* L) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kScriptClassesKey) == LUA_TTABLE) return;
    lua_pop(L, 1);
    lua_createtable(L, 2, 0);
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_rawseti(L, -2, kClassesSlot);
    lua_newtable(L);
    lua_rawseti(L, -2, kPropertyMarkSlot);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kScriptClassesKey);
}

// Raises the `parts` strings on top of the stack as one message, prefixed with
// the position of the script line that called the running C function: what
// error(message, 2) gives when raised by a Lua function.
int raiseAtCaller(lua_State* L, int parts) {
    luaL_where(L, 1);
    lua_insert(L, -(parts + 1));
    lua_concat(L, parts + 1);
    return lua_error(L);
}

// Pushes slot `slot` of the record of the class at `classIndex`; nil when the
// class has no record.
void pushRecordSlot(lua_State* L, int classesIndex, int classIndex, int slot) {
    lua_pushvalue(L, classIndex);
    if (lua_rawget(L, classesIndex) == LUA_TTABLE) {
        lua_rawgeti(L, -1, slot);
        lua_remove(L, -2);
    } else {
        lua_pop(L, 1);
        lua_pushnil(L);
    }
}

// Pushes the class that defines the member at `keyIndex`, searching the class
// at `classIndex` and then its bases in turn, and the member above it. Pushes
// nothing and returns false when no class in the chain has the member.
bool pushMember(lua_State* L, int classesIndex, int classIndex, int keyIndex) {
    lua_pushvalue(L, classIndex);
    while (lua_type(L, -1) == LUA_TTABLE) {
        lua_pushvalue(L, keyIndex);
        if (lua_rawget(L, -2) != LUA_TNIL) return true;
        lua_pop(L, 1);
        pushRecordSlot(L, classesIndex, lua_gettop(L), kBaseSlot);
        lua_remove(L, -2);
    }
    lua_pop(L, 1);
    return false;
}

bool isProperty(lua_State* L, int index, int markIndex) {
    if (lua_type(L, index) != LUA_TTABLE || !lua_getmetatable(L, index)) return false;
    const bool marked = lua_rawequal(L, -1, markIndex);
    lua_pop(L, 1);
    return marked;
}

void initialize(lua_State* L, int classesIndex, int classIndex, int objectIndex, int first, int count);

// `super` while an __init runs. Upvalues: the base of the class that defines
// that __init (or nil), the object, that class's name, the class registry.
int callBaseConstructor(lua_State* L) {
    if (lua_isnil(L, lua_upvalueindex(1))) {
        lua_pushliteral(L, "super: class '");
        lua_pushvalue(L, lua_upvalueindex(3));
        lua_pushliteral(L, "' has no base class");
        return raiseAtCaller(L, 3);
    }
    initialize(L, lua_upvalueindex(4), lua_upvalueindex(1), lua_upvalueindex(2), 1, lua_gettop(L));
    return 0;
}

// Runs the nearest __init of the class at `classIndex` on the object with the
// `count` arguments from `first`, with `super` bound to the base of the class
// that defines it. `super` is put back however the __init ends; an error is
// then raised again unchanged.
void initialize(lua_State* L, int classesIndex, int classIndex, int objectIndex, int first, int count) {
    // Ten slots at most for the lookup and the new `super`, then the call.
    luaL_checkstack(L, count + 12, "too many arguments");
    const int top = lua_gettop(L);
    lua_pushliteral(L, "__init");
    if (!pushMember(L, classesIndex, classIndex, top + 1)) {
        lua_settop(L, top);
        return;
    }
    const int owner = top + 2;
    const int init = top + 3;
    lua_pushglobaltable(L);
    const int globals = top + 4;
    lua_pushstring(L, kSuper);
    lua_rawget(L, globals);
    const int previous = top + 5;

    lua_pushstring(L, kSuper);
    pushRecordSlot(L, classesIndex, owner, kBaseSlot);
    lua_pushvalue(L, objectIndex);
    pushRecordSlot(L, classesIndex, owner, kNameSlot);
    lua_pushvalue(L, classesIndex);
    lua_pushcclosure(L, &callBaseConstructor, 4);
    lua_rawset(L, globals);

    lua_pushvalue(L, init);
    lua_pushvalue(L, objectIndex);
    for (int i = 0; i < count; ++i) lua_pushvalue(L, first + i);
    const int status = lua_pcall(L, count + 1, 0, 0);

    lua_pushstring(L, kSuper);
    lua_pushvalue(L, previous);
    lua_rawset(L, globals);
    if (status != LUA_OK) lua_error(L);
    lua_settop(L, top);
}

// __index of instances: (object, key). Upvalues: class, registry, property mark.
int readInstanceMember(lua_State* L) {
    lua_settop(L, 2);
    if (!pushMember(L, lua_upvalueindex(kClassesUpvalue), lua_upvalueindex(kClassUpvalue), 2)) return 0;
    if (!isProperty(L, -1, lua_upvalueindex(kThirdUpvalue))) return 1;
    lua_getfield(L, -1, "get");
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    return 1;
}

// __newindex of instances: (object, key, value). Upvalues as for reading.
int writeInstanceMember(lua_State* L) {
    lua_settop(L, 3);
    if (!pushMember(L, lua_upvalueindex(kClassesUpvalue), lua_upvalueindex(kClassUpvalue), 2) ||
        !isProperty(L, -1, lua_upvalueindex(kThirdUpvalue))) {
        // The metatable can be given to a value that is not a table by the
        // debug library; raw access to it would not be checked.
        luaL_checktype(L, 1, LUA_TTABLE);
        lua_settop(L, 3);
        lua_rawset(L, 1);
        return 0;
    }
    if (lua_getfield(L, -1, "set") == LUA_TNIL) {
        lua_pushliteral(L, "property '");
        luaL_tolstring(L, 2, nullptr);
        lua_pushliteral(L, "' is read-only");
        return raiseAtCaller(L, 3);
    }
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 3);
    lua_call(L, 2, 0);
    return 0;
}

// __call of a class: (class, arguments...). Upvalues: class, registry, instance metatable.
int constructInstance(lua_State* L) {
    if (lua_gettop(L) == 0) lua_pushnil(L);
    const int count = lua_gettop(L) - 1;
    lua_newtable(L);
    lua_pushvalue(L, lua_upvalueindex(kThirdUpvalue));
    lua_setmetatable(L, -2);
    lua_replace(L, 1);
    initialize(L, lua_upvalueindex(kClassesUpvalue), lua_upvalueindex(kClassUpvalue), 1, 2, count);
    lua_settop(L, 1);
    return 1;
}

// __index of a class: (class, key), a member the class lacks comes from its base.
int readInheritedMember(lua_State* L) {
    lua_settop(L, 2);
    pushRecordSlot(L, lua_upvalueindex(kClassesUpvalue), lua_upvalueindex(kClassUpvalue), kBaseSlot);
    if (lua_isnil(L, -1)) return 1;
    lua_pushvalue(L, 2);
    lua_gettable(L, -2);
    return 1;
}

// __tostring of a class. Upvalue: its name.
int describeClass(lua_State* L) {
    lua_pushliteral(L, "class ");
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_concat(L, 2);
    return 1;
}

// What `class 'Name'` returns: sets the base. Upvalues: class, registry, name.
int setBase(lua_State* L) {
    lua_settop(L, 1);
    const int classes = lua_upvalueindex(kClassesUpvalue);
    lua_pushvalue(L, 1);
    if (lua_rawget(L, classes) == LUA_TNIL) {
        lua_pushliteral(L, "class: the base of '");
        lua_pushvalue(L, lua_upvalueindex(kThirdUpvalue));
        lua_pushliteral(L, "' must be a class");
        return raiseAtCaller(L, 3);
    }
    // A class among its own bases would make every member lookup endless.
    for (lua_pushvalue(L, 1); !lua_isnil(L, -1); lua_remove(L, -2)) {
        if (lua_rawequal(L, -1, lua_upvalueindex(kClassUpvalue))) {
            lua_pushliteral(L, "class: '");
            lua_pushvalue(L, lua_upvalueindex(kThirdUpvalue));
            lua_pushliteral(L, "' cannot derive from itself");
            return raiseAtCaller(L, 3);
        }
        pushRecordSlot(L, classes, lua_gettop(L), kBaseSlot);
    }
    lua_pop(L, 1);
    lua_pushvalue(L, lua_upvalueindex(kClassUpvalue));
    // Scripts can reach the table of records through the debug library and empty it.
    if (lua_rawget(L, classes) != LUA_TTABLE) return luaL_error(L, "class: the record of a class is gone");
    lua_pushvalue(L, 1);
    lua_rawseti(L, -2, kBaseSlot);
    lua_pushvalue(L, lua_upvalueindex(kClassUpvalue));
    return 1;
}

// Pushes a C closure over the upvalues at the `count` stack indices in
// `upvalues` and stores it as field `name` of the table at `table`.
void setClosureField(lua_State* L, int table, const char* name, lua_CFunction function, const int* upvalues,
                     int count) {
    for (int i = 0; i < count; ++i) lua_pushvalue(L, upvalues[i]);
    lua_pushcclosure(L, function, count);
    lua_setfield(L, table, name);
}

// class(name): a new class, also stored as the global `name`.
int defineClass(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) return luaL_error(L, "class: the name must be a string");
    lua_settop(L, 1);
    const int name = 1;
    pushScriptClasses(L);
    lua_newtable(L);
    const int created = 3;
    lua_rawgeti(L, 2, kClassesSlot);
    const int classes = 4;
    lua_rawgeti(L, 2, kPropertyMarkSlot);
    const int mark = 5;
    lua_newtable(L);
    const int instances = 6;
    lua_createtable(L, 0, 3);
    const int meta = 7;

    lua_pushvalue(L, created);
    lua_createtable(L, 2, 0);
    lua_pushvalue(L, name);
    lua_rawseti(L, -2, kNameSlot);
    lua_rawset(L, classes);

    // Upvalues in the order of the k...Upvalue slots.
    const int instanceUpvalues[] = {created, classes, mark};
    setClosureField(L, instances, "__index", &readInstanceMember, instanceUpvalues, 3);
    setClosureField(L, instances, "__newindex", &writeInstanceMember, instanceUpvalues, 3);
    const int classUpvalues[] = {created, classes, instances};
    setClosureField(L, meta, "__call", &constructInstance, classUpvalues, 3);
    setClosureField(L, meta, "__index", &readInheritedMember, classUpvalues, 2);
    setClosureField(L, meta, "__tostring", &describeClass, &name, 1);
    lua_pushvalue(L, meta);
    lua_setmetatable(L, created);

    lua_pushglobaltable(L);
    lua_pushvalue(L, name);
    lua_pushvalue(L, created);
    lua_settable(L, -3);
    lua_pop(L, 1);

    const int setterUpvalues[] = {created, classes, name};
    for (int upvalue : setterUpvalues) lua_pushvalue(L, upvalue);
    lua_pushcclosure(L, &setBase, 3);
    return 1;
}

// property(get, set): a member read through `get` and written through `set`.
int makeProperty(lua_State* L) {
    if (lua_type(L, 1) != LUA_TFUNCTION) return luaL_error(L, "property: the getter must be a function");
    if (!lua_isnoneornil(L, 2) && lua_type(L, 2) != LUA_TFUNCTION) {
        return luaL_error(L, "property: the setter must be a function");
    }
    lua_settop(L, 2);
    lua_createtable(L, 0, 2);
    lua_pushvalue(L, 1);
    lua_setfield(L, 3, "get");
    if (!lua_isnil(L, 2)) {
        lua_pushvalue(L, 2);
        lua_setfield(L, 3, "set");
    }
    pushScriptClasses(L);
    lua_rawgeti(L, -1, kPropertyMarkSlot);
    lua_setmetatable(L, 3);
    lua_settop(L, 3);
    return 1;
}

// `super` outside any constructor.
int superOutsideConstructor(lua_State* L) {
    return luaL_error(L, "super can only be called inside the __init of a derived class");
}

int installGlobals(lua_State* L) {
    lua_pushcfunction(L, &defineClass);
    lua_setglobal(L, "class");
    lua_pushcfunction(L, &makeProperty);
    lua_setglobal(L, "property");
    lua_pushcfunction(L, &superOutsideConstructor);
    lua_setglobal(L, kSuper);
    return 0;
}

}  // namespace

int open(lua_State* L) {
    const int top = lua_gettop(L);
    const int status = runProtected(L, &installGlobals);
    if (status == LUA_OK) lua_settop(L, top);
    return status;
}

}  // namespace bind
