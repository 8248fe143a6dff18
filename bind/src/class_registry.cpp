// The Lua side of a registered class. Per state there are only the class table,
// its metatable and, once scripts use the class, the instance metatables and a
// cache of the members looked up so far. Methods and properties come from the
// class's shape in the process-wide catalogue when a script first names them.
#include <bind/class.h>
#include <bind/function.h>

#include "internal.h"

namespace bind::detail {

namespace {

// Registry key of the metatable every members cache shares.
const char kMembersMetaKey = 0;
// Key, inside a members cache, of the class's own metatable. A light userdata
// key: scripts can neither make it nor find it by a name.
const char kOwnerKey = 0;

// The key as text; a key that is not a string is converted on a new slot.
const char* keyText(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING ? lua_tostring(L, index) : luaL_tolstring(L, index, nullptr);
}

// The shape kept in the class metatable at `meta`, or null.
const ClassShape* shapeOf(lua_State* L, int meta) {
    lua_rawgeti(L, meta, kShapeSlot);
    const ClassShape* shape = shapeAt(L, -1);
    lua_pop(L, 1);
    return shape;
}

// Pushes the value of the member named by the key at `key` (a method closure,
// a property as light userdata, or nil) and remembers it in the cache at
// `members`.
void pushResolved(lua_State* L, int meta, int members, int key) {
    const ClassShape* shape = shapeOf(L, meta);
    std::size_t length = 0;
    const char* name = lua_type(L, key) == LUA_TSTRING ? lua_tolstring(L, key, &length) : nullptr;
    const Member* member = shape != nullptr && name != nullptr ? shape->find({name, length}) : nullptr;
    if (member == nullptr) {
        lua_pushnil(L);
        return;
    }
    if (member->method != nullptr) {
        pushOverloads(L, member->method);
    } else {
        lua_pushlightuserdata(L, const_cast<Property*>(member->property));
    }
    lua_pushvalue(L, key);
    lua_pushvalue(L, -2);
    lua_rawset(L, members);
}

// __index of every members cache: (members, key), for a name not cached yet.
int resolveMember(lua_State* L) {
    lua_settop(L, 2);
    if (!lua_istable(L, 1) || lua_rawgetp(L, 1, &kOwnerKey) != LUA_TTABLE) return 0;
    pushResolved(L, 3, 1, 2);
    return 1;
}

// Pushes the members cache of the class metatable at `meta`, making it on first use.
void pushMembers(lua_State* L, int meta) {
    meta = lua_absindex(L, meta);
    if (lua_rawgeti(L, meta, kMembersSlot) == LUA_TTABLE) return;
    lua_pop(L, 1);
    lua_newtable(L);
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kMembersMetaKey) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 1);
        lua_pushcfunction(L, &resolveMember);
        lua_setfield(L, -2, "__index");
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kMembersMetaKey);
    }
    lua_setmetatable(L, -2);
    lua_pushvalue(L, meta);
    lua_rawsetp(L, -2, &kOwnerKey);
    lua_pushvalue(L, -1);
    lua_rawseti(L, meta, kMembersSlot);
}

// Pushes the member named by the key at `key` of the instance metatable at
// `instanceMeta`, from the cache or the shape.
void pushInstanceMember(lua_State* L, int instanceMeta, int key) {
    if (lua_rawgeti(L, instanceMeta, kInstanceMembersSlot) != LUA_TTABLE) {
        lua_pushnil(L);
        return;
    }
    const int members = lua_gettop(L);
    lua_pushvalue(L, key);
    if (lua_rawget(L, members) != LUA_TNIL) return;
    lua_pop(L, 1);
    if (lua_rawgeti(L, instanceMeta, kInstanceClassSlot) != LUA_TTABLE) {
        lua_pushnil(L);
        return;
    }
    pushResolved(L, lua_gettop(L), members, key);
}

// __index of a class with properties: (object, key).
int indexMembers(lua_State* L) {
    lua_settop(L, 2);
    if (!lua_getmetatable(L, 1)) return 0;
    pushInstanceMember(L, 3, 2);
    const Property* property = propertyAt(L, -1);
    if (property == nullptr) return 1;
    int results = property->get.invoke(L, property->get);
    if (results == kNoMatch) results = pushNoMatch(L, &property->get, 1, lua_tostring(L, 2));
    if (results < 0) return lua_error(L);
    return results;
}

// The Lua name of the class whose instance metatable is at `instanceMeta`.
const char* classNameOf(lua_State* L, int instanceMeta) {
    lua_rawgeti(L, instanceMeta, kInstanceClassSlot);
    const ClassShape* shape = lua_istable(L, -1) ? shapeOf(L, lua_gettop(L)) : nullptr;
    lua_pop(L, 1);
    return shape != nullptr ? shape->name().c_str() : "?";
}

// __newindex: (object, key, value). Only properties can be written: a value
// stored anywhere else would be lost, since every read of an object makes a
// new userdata.
int assignMembers(lua_State* L) {
    lua_settop(L, 3);
    if (!lua_getmetatable(L, 1)) return 0;
    pushInstanceMember(L, 4, 2);
    const Property* property = propertyAt(L, -1);
    // Raised without a position, as errors of the binding's own are.
    if (property == nullptr) {
        lua_pushfstring(L, "class '%s' has no property '%s'", classNameOf(L, 4), keyText(L, 2));
        return lua_error(L);
    }
    if (!property->writable) {
        lua_pushfstring(L, "property '%s' of class '%s' is read-only", lua_tostring(L, 2), classNameOf(L, 4));
        return lua_error(L);
    }
    // Setters read the object at 1 and the value at 2: (object, value, key).
    lua_settop(L, 3);
    lua_rotate(L, 2, -1);
    int results = property->set.invoke(L, property->set);
    if (results == kNoMatch) results = pushNoMatch(L, &property->set, 1, lua_tostring(L, 3));
    if (results < 0) return lua_error(L);
    return 0;
}

// __index of a class table: (class table, key). The class table offers the
// methods, Class.method(object, ...), but not the properties.
int indexClass(lua_State* L) {
    lua_settop(L, 2);
    if (!lua_getmetatable(L, 1)) return 0;
    pushMembers(L, 3);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, 4) == LUA_TNIL) {
        lua_pop(L, 1);
        pushResolved(L, 3, 4, 2);
    }
    if (!lua_isfunction(L, -1)) lua_pushnil(L);
    return 1;
}

// next() over a table, for __pairs.
int nextOf(lua_State* L) {
    lua_settop(L, 2);
    if (lua_next(L, 1) != 0) return 2;
    lua_pushnil(L);
    return 1;
}

// __pairs of a class table: its own fields and every method, as if the
// methods were fields too.
int pairsClass(lua_State* L) {
    lua_settop(L, 1);
    if (!lua_getmetatable(L, 1)) return luaL_error(L, "bind: not a class table");
    const ClassShape* shape = shapeOf(L, 2);
    pushMembers(L, 2);
    lua_newtable(L);
    const int members = 3;
    const int fields = 4;
    lua_pushnil(L);
    while (lua_next(L, 1) != 0) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, fields);
    }
    if (shape != nullptr) {
        const auto& names = shape->methodNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            lua_pushlstring(L, names[i].data(), names[i].size());
            const int key = lua_gettop(L);
            lua_pushvalue(L, key);
            if (lua_rawget(L, fields) == LUA_TNIL) {
                lua_pushvalue(L, key);
                if (lua_rawget(L, members) == LUA_TNIL) {
                    lua_pop(L, 1);
                    pushResolved(L, 2, members, key);
                }
                lua_pushvalue(L, key);
                lua_insert(L, -2);
                lua_rawset(L, fields);
            }
            lua_settop(L, fields);
        }
    }
    lua_pushcfunction(L, &nextOf);
    lua_pushvalue(L, fields);
    lua_pushnil(L);
    return 3;
}

// __call of a class table with a constructor: (class table, arguments...).
int construct(lua_State* L) {
    const ClassShape* shape = nullptr;
    if (lua_getmetatable(L, 1)) {
        shape = shapeOf(L, lua_gettop(L));
        lua_pop(L, 1);
    }
    if (shape == nullptr || shape->constructor() == nullptr) return luaL_error(L, "bind: not a class with a constructor");
    return callOverloadSet(L, *shape->constructor());
}

// The __index an instance metatable needs for the shape: the members cache
// itself while the class has only methods, a function once it has properties.
void pushInstanceIndex(lua_State* L, const ClassShape* shape, int members) {
    if (shape->hasProperties()) {
        lua_pushcfunction(L, &indexMembers);
    } else {
        lua_pushvalue(L, members);
    }
}

// Pushes the metatable of a registered class; registration always comes first.
int pushRegisteredMeta(lua_State* L, const void* tag) {
    if (!pushClassMeta(L, tag)) luaL_error(L, "bind: class used before it was registered");
    return lua_gettop(L);
}

// Moves the class at `meta` to its next shape: the cache is emptied (a name may
// now be another member) and the instance metatables follow.
void reshape(lua_State* L, int meta, const ClassShape* next) {
    if (next == nullptr) {
        lua_pushliteral(L, "not enough memory");
        lua_error(L);
    }
    lua_pushlightuserdata(L, const_cast<ClassShape*>(next));
    lua_rawseti(L, meta, kShapeSlot);
    if (next->constructor() != nullptr) {
        lua_pushcfunction(L, &construct);
        lua_setfield(L, meta, "__call");
    }
    if (lua_rawgeti(L, meta, kMembersSlot) != LUA_TTABLE) {
        lua_pop(L, 1);
        return;
    }
    const int members = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, members) != 0) {
        lua_pop(L, 1);
        if (lua_touserdata(L, -1) == &kOwnerKey) continue;
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, members);
    }
    for (int slot : {kLentMetaSlot, kOwnedMetaSlot}) {
        if (lua_rawgeti(L, meta, slot) == LUA_TTABLE) {
            pushInstanceIndex(L, next, members);
            lua_setfield(L, -2, "__index");
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// Makes the instance metatable for the class metatable at `meta` and leaves it pushed.
void makeInstanceMeta(lua_State* L, int meta, bool owned) {
    const ClassShape* shape = shapeOf(L, meta);
    if (shape == nullptr) luaL_error(L, "bind: a class lost its shape");
    pushMembers(L, meta);
    const int members = lua_gettop(L);
    lua_createtable(L, 2, 5);
    lua_pushvalue(L, meta);
    lua_rawseti(L, -2, kInstanceClassSlot);
    lua_pushvalue(L, members);
    lua_rawseti(L, -2, kInstanceMembersSlot);
    lua_pushstring(L, shape->name().c_str());
    lua_setfield(L, -2, "__name");
    // Scripts cannot reach the metatable, so they cannot take an owned
    // object's finalizer away or swap the member lookup of every instance.
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    pushInstanceIndex(L, shape, members);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, &assignMembers);
    lua_setfield(L, -2, "__newindex");
    // Only objects the reference keeps alive are finalized: a lent object
    // costs the collector nothing more than its memory.
    if (owned) {
        lua_pushcfunction(L, &collectInstance);
        lua_setfield(L, -2, "__gc");
    }
    lua_remove(L, members);
    lua_pushvalue(L, -1);
    lua_rawseti(L, meta, owned ? kOwnedMetaSlot : kLentMetaSlot);
}

}  // namespace

bool pushClassMeta(lua_State* L, const void* tag) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, tag) == LUA_TTABLE) return true;
    lua_pop(L, 1);
    return false;
}

bool pushInstanceMeta(lua_State* L, const void* tag, bool owned) {
    if (!pushClassMeta(L, tag)) return false;
    const int meta = lua_gettop(L);
    if (lua_rawgeti(L, meta, owned ? kOwnedMetaSlot : kLentMetaSlot) != LUA_TTABLE) {
        lua_pop(L, 1);
        makeInstanceMeta(L, meta, owned);
    }
    lua_remove(L, meta);
    return true;
}

void registerClass(lua_State* L, const void* tag, const char* name) {
    if (pushClassMeta(L, tag)) {
        lua_pop(L, 1);
        return;
    }
    const ClassShape* shape = nullptr;
    try {
        shape = ClassShape::empty(name);
    } catch (...) {
    }
    lua_createtable(L, 4, 4);
    const int meta = lua_gettop(L);
    reshape(L, meta, shape);
    lua_pushboolean(L, 0);
    lua_setfield(L, meta, "__metatable");
    lua_pushcfunction(L, &indexClass);
    lua_setfield(L, meta, "__index");
    lua_pushcfunction(L, &pairsClass);
    lua_setfield(L, meta, "__pairs");

    lua_newtable(L);
    lua_pushvalue(L, meta);
    lua_setmetatable(L, -2);
    lua_setglobal(L, name);

    lua_rawsetp(L, LUA_REGISTRYINDEX, tag);
}

void addMethod(lua_State* L, const void* tag, const char* name, const Entry& entry) {
    const int meta = pushRegisteredMeta(L, tag);
    const ClassShape* shape = shapeOf(L, meta);
    const ClassShape* next = nullptr;
    try {
        if (shape != nullptr) next = shape->withMethod(name, entry);
    } catch (...) {
    }
    reshape(L, meta, next);
    lua_pop(L, 1);
}

void addConstructor(lua_State* L, const void* tag, const Entry& entry) {
    const int meta = pushRegisteredMeta(L, tag);
    const ClassShape* shape = shapeOf(L, meta);
    const ClassShape* next = nullptr;
    try {
        if (shape != nullptr) next = shape->withConstructor(entry);
    } catch (...) {
    }
    reshape(L, meta, next);
    lua_pop(L, 1);
}

void addProperty(lua_State* L, const void* tag, const char* name, const Entry& getter, const Entry* setter) {
    const int meta = pushRegisteredMeta(L, tag);
    const ClassShape* shape = shapeOf(L, meta);
    const ClassShape* next = nullptr;
    try {
        if (shape != nullptr) next = shape->withProperty(name, getter, setter);
    } catch (...) {
    }
    reshape(L, meta, next);
    lua_pop(L, 1);
}

}  // namespace bind::detail
