// The Lua side of a registered class. Per state there is the class table, its record
// (class_records.h) and, once scripts use the class, the instance metatables and a
// cache of the members looked up so far; every class table shares one of two
// metatables. Methods and properties come from the class's shape in the process-wide
// catalogue when a script first names them.
//
// Scripts reach the class tables and their metatables, raw access and the debug
// library included, and they can call the metamethods with values of their own
// making. So nothing the binding reads through is taken from those: a class table
// leads to its shape and its cache only through its record, found by its identity;
// an object counts as an instance only when its metatable bears a mark that no script
// can make; and a cached property is a token that no script can make.
#include <bind/class.h>
#include <bind/function.h>

#include "class_records.h"
#include "internal.h"

namespace bind::detail {

namespace {

// Registry keys of the metatables every class table and every members cache share.
const char kClassMetaKey = 0;
const char kConstructibleMetaKey = 0;
const char kMembersMetaKey = 0;
// Key, inside a members cache, of its class table.
const char kOwnerKey = 0;

// The key as text; a key that is not a string is converted on a new slot.
const char* keyText(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING ? lua_tostring(L, index) : luaL_tolstring(L, index, nullptr);
}

// The mark of the metatables the binding made for instances: a light userdata holding
// this address, in slot kInstanceMarkSlot. No script ever gets hold of it: it is kept
// nowhere but in those metatables, which no script reaches. A script can write into the
// metatable of another library's userdata (a file handle's is open to it), but it has
// no way to make this value to put there.
const char kInstanceMetaMark = 0;

// Pushes the metatable of the value at `index`, and its mark above it, when the binding
// made it for instances of a class, and gives the metatable's stack index; 0, with
// nothing pushed, for any other value. The mark alone tells: whatever metatable a
// script can reach or make cannot bear it.
int pushOwnInstanceMeta(lua_State* L, int index) {
    if (!lua_getmetatable(L, index)) return 0;
    if (lua_rawgeti(L, -1, kInstanceMarkSlot) == LUA_TLIGHTUSERDATA && lua_touserdata(L, -1) == &kInstanceMetaMark) {
        return lua_gettop(L) - 1;
    }
    lua_pop(L, 2);
    return 0;
}

// A property is remembered in a members cache as a token: a full userdata whose block
// holds a mark and the property. Only C code writes the block of a full userdata, and
// no other userdata's block starts with the mark (it is no address a program can hold,
// nor a count), so a token found in a cache is the binding's own, whatever else a cache
// may come to hold.
struct PropertyToken {
    std::uint64_t mark;
    const Property* property;
};
constexpr std::uint64_t kPropertyTokenMark = 0xB17D'0000'5052'5054u;

void pushPropertyToken(lua_State* L, const Property* property) {
    *static_cast<PropertyToken*>(lua_newuserdata(L, sizeof(PropertyToken))) = {kPropertyTokenMark, property};
}

// The property of the token at `index`, a full userdata; null for any other userdata.
const Property* propertyOfToken(lua_State* L, int index) {
    if (lua_rawlen(L, index) != sizeof(PropertyToken)) return nullptr;
    const auto* token = static_cast<const PropertyToken*>(lua_touserdata(L, index));
    return token->mark == kPropertyTokenMark ? token->property : nullptr;
}

// Pushes the value of the member named by the key at `name` (a method closure, a
// property as light userdata, or nil) and remembers it in the cache at `members`: a
// method as its closure, a property as its token.
void pushResolved(lua_State* L, int classTable, int members, int name) {
    const ClassShape* shape = recordedShape(L, classTable);
    if (shape != nullptr && !shape->lookupReady()) raiseNoMemory(L);
    std::size_t length = 0;
    const char* text = lua_type(L, name) == LUA_TSTRING ? lua_tolstring(L, name, &length) : nullptr;
    const Member* member = shape != nullptr && text != nullptr ? shape->find({text, length}) : nullptr;
    if (member == nullptr) {
        lua_pushnil(L);
        return;
    }
    if (member->method == nullptr) {
        lua_pushvalue(L, name);
        pushPropertyToken(L, member->property);
        lua_rawset(L, members);
        lua_pushlightuserdata(L, const_cast<Property*>(member->property));
        return;
    }
    pushOverloads(L, member->method);
    lua_pushvalue(L, name);
    lua_pushvalue(L, -2);
    lua_rawset(L, members);
}

// __index of every members cache: (members, key), for a name not cached yet. The
// cache of a class with properties is not an __index, so only methods are asked for.
int resolveMember(lua_State* L) {
    lua_settop(L, 2);
    if (!lua_istable(L, 1) || lua_rawgetp(L, 1, &kOwnerKey) != LUA_TTABLE) return 0;
    pushResolved(L, 3, 1, 2);
    if (!lua_isfunction(L, -1)) lua_pushnil(L);
    return 1;
}

// Pushes the metatable shared under `registryKey`, made by `fill` on first use.
void pushSharedMeta(lua_State* L, const char& registryKey, void (*fill)(lua_State*)) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &registryKey) == LUA_TTABLE) return;
    lua_pop(L, 1);
    lua_newtable(L);
    fill(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &registryKey);
}

void fillMembersMeta(lua_State* L) {
    lua_pushcfunction(L, &resolveMember);
    lua_setfield(L, -2, "__index");
}

// Pushes the members cache of the class whose class table is the value at
// `classTable`, making it on first use; false, with nothing pushed, when that value is
// not a registered class's table.
bool pushMembers(lua_State* L, int classTable) {
    classTable = lua_absindex(L, classTable);
    if (pushRecordedMembers(L, classTable)) return true;
    if (recordedShape(L, classTable) == nullptr) return false;
    lua_newtable(L);
    pushSharedMeta(L, kMembersMetaKey, &fillMembersMeta);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, classTable);
    lua_rawsetp(L, -2, &kOwnerKey);
    lua_pushvalue(L, -1);
    recordMembers(L, classTable);
    return true;
}

// Finds the member named by the key at `name` of the instance metatable at
// `instanceMeta`, from the cache or the shape: gives a property, or null with the
// method's closure (or nil, for no member) pushed.
const Property* findInstanceMember(lua_State* L, int instanceMeta, int name) {
    if (lua_rawgeti(L, instanceMeta, kInstanceMembersSlot) != LUA_TTABLE) {
        lua_pushnil(L);
        return nullptr;
    }
    const int members = lua_gettop(L);
    lua_pushvalue(L, name);
    switch (lua_rawget(L, members)) {
        case LUA_TFUNCTION: return nullptr;
        case LUA_TUSERDATA:
            if (const Property* property = propertyOfToken(L, -1)) return property;
            break;
        default: break;
    }
    lua_pop(L, 1);
    if (lua_rawgeti(L, instanceMeta, kInstanceClassSlot) != LUA_TTABLE) {
        lua_pushnil(L);
        return nullptr;
    }
    pushResolved(L, lua_gettop(L), members, name);
    const Property* property = propertyAt(L, -1);
    if (property != nullptr) lua_pop(L, 1);
    return property;
}

// __index of a class with properties: (object, key), and whatever more a caller passes.
int indexMembers(lua_State* L) {
    const int instanceMeta = pushOwnInstanceMeta(L, 1);
    if (instanceMeta == 0) return 0;
    const Property* property = findInstanceMember(L, instanceMeta, 2);
    if (property == nullptr) return 1;
    int results = property->get.invoke(L, property->get);
    if (results == kNoMatch) results = pushNoMatch(L, &property->get, 1, lua_tostring(L, 2));
    if (results < 0) return lua_error(L);
    return results;
}

// The Lua name of the class whose instance metatable is at `instanceMeta`.
const char* classNameOf(lua_State* L, int instanceMeta) {
    lua_rawgeti(L, instanceMeta, kInstanceClassSlot);
    const ClassShape* shape = lua_istable(L, -1) ? recordedShape(L, lua_gettop(L)) : nullptr;
    lua_pop(L, 1);
    return shape != nullptr ? shape->name().c_str() : "?";
}

// __newindex: (object, key, value). Only properties can be written: a value
// stored anywhere else would be lost, since every read of an object makes a
// new userdata.
int assignMembers(lua_State* L) {
    lua_settop(L, 3);
    const int instanceMeta = pushOwnInstanceMeta(L, 1);
    if (instanceMeta == 0) return 0;
    const Property* property = findInstanceMember(L, instanceMeta, 2);
    // Raised without a position, as errors of the binding's own are.
    if (property == nullptr) {
        lua_pushfstring(L, "class '%s' has no property '%s'", classNameOf(L, instanceMeta), keyText(L, 2));
        return lua_error(L);
    }
    if (!property->writable) {
        lua_pushfstring(L, "property '%s' of class '%s' is read-only", lua_tostring(L, 2),
                        classNameOf(L, instanceMeta));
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
    if (!pushMembers(L, 1)) return 0;
    lua_pushvalue(L, 2);
    if (lua_rawget(L, 3) != LUA_TFUNCTION) {
        lua_pop(L, 1);
        pushResolved(L, 1, 3, 2);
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

// __pairs of a class table: the fields scripts gave it and every method, as if
// the methods were fields too.
int pairsClass(lua_State* L) {
    lua_settop(L, 1);
    luaL_checktype(L, 1, LUA_TTABLE);
    const ClassShape* shape = recordedShape(L, 1);
    if (shape == nullptr || !pushMembers(L, 1)) lua_pushnil(L);
    lua_newtable(L);
    const int members = 2;
    const int fields = 3;
    lua_pushnil(L);
    while (lua_next(L, 1) != 0) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, fields);
    }
    if (shape != nullptr) {
        if (!shape->lookupReady()) return raiseNoMemory(L);
        const auto& names = shape->methodNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            lua_pushlstring(L, names[i].data(), names[i].size());
            const int name = lua_gettop(L);
            lua_pushvalue(L, name);
            if (lua_rawget(L, fields) == LUA_TNIL) {
                lua_pushvalue(L, name);
                if (lua_rawget(L, members) != LUA_TFUNCTION) {
                    lua_pop(L, 1);
                    pushResolved(L, 1, members, name);
                }
                lua_pushvalue(L, name);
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
    const ClassShape* shape = lua_istable(L, 1) ? recordedShape(L, 1) : nullptr;
    if (shape == nullptr || shape->constructor() == nullptr) {
        return luaL_error(L, "bind: not a class with a constructor");
    }
    return callOverloadSet(L, *shape->constructor());
}

void fillClassMeta(lua_State* L) {
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_pushcfunction(L, &indexClass);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, &pairsClass);
    lua_setfield(L, -2, "__pairs");
}

void fillConstructibleMeta(lua_State* L) {
    fillClassMeta(L);
    lua_pushcfunction(L, &construct);
    lua_setfield(L, -2, "__call");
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

// The registry key of the metatable of the class's lent or owned instances.
const void* instanceMetaKey(const void* tag, bool owned) {
    return static_cast<const char*>(tag) + (owned ? 2 : 1);
}

// Pushes the class table of `tag`, or null when the class is not registered.
bool pushClassTable(lua_State* L, const void* tag) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, tag) == LUA_TTABLE) return true;
    lua_pop(L, 1);
    return false;
}

// Pushes the class table of a registered class; registration always comes first.
int pushRegisteredClass(lua_State* L, const void* tag) {
    if (!pushClassTable(L, tag)) luaL_error(L, "bind: class used before it was registered");
    return lua_gettop(L);
}

// Moves the class `tag`, whose class table is at `classTable`, to its next shape:
// the cache is emptied (a name may now be another member) and the instance
// metatables follow. A null shape is one the catalogue could not make: memory ran out.
void reshape(lua_State* L, const void* tag, int classTable, const ClassShape* next) {
    if (next == nullptr) raiseNoMemory(L);
    setRecordedShape(L, classTable, next);
    if (next->constructor() != nullptr) {
        pushSharedMeta(L, kConstructibleMetaKey, &fillConstructibleMeta);
        lua_setmetatable(L, classTable);
    }
    if (!pushRecordedMembers(L, classTable)) return;
    const int members = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, members) != 0) {
        lua_pop(L, 1);
        if (lua_touserdata(L, -1) == &kOwnerKey) continue;
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, members);
    }
    for (const bool owned : {false, true}) {
        if (lua_rawgetp(L, LUA_REGISTRYINDEX, instanceMetaKey(tag, owned)) == LUA_TTABLE) {
            pushInstanceIndex(L, next, members);
            lua_setfield(L, -2, "__index");
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// Makes the instance metatable of the class `tag`, whose class table is at
// `classTable`, and leaves it pushed.
void makeInstanceMeta(lua_State* L, const void* tag, int classTable, bool owned) {
    const ClassShape* shape = recordedShape(L, classTable);
    if (shape == nullptr || !pushMembers(L, classTable)) luaL_error(L, "bind: a class lost its shape");
    const int members = lua_gettop(L);
    // Four metamethods, and __gc for owned instances only.
    lua_createtable(L, 3, owned ? 5 : 4);
    lua_pushvalue(L, classTable);
    lua_rawseti(L, -2, kInstanceClassSlot);
    lua_pushvalue(L, members);
    lua_rawseti(L, -2, kInstanceMembersSlot);
    lua_pushlightuserdata(L, const_cast<char*>(&kInstanceMetaMark));
    lua_rawseti(L, -2, kInstanceMarkSlot);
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
    lua_rawsetp(L, LUA_REGISTRYINDEX, instanceMetaKey(tag, owned));
}

// Registers one more step of the class `tag`.
template <class Step>
void addStep(lua_State* L, const void* tag, Step step) {
    const int classTable = pushRegisteredClass(L, tag);
    const ClassShape* shape = recordedShape(L, classTable);
    reshape(L, tag, classTable, shape != nullptr ? step(*shape) : nullptr);
    lua_pop(L, 1);
}

}  // namespace

const ClassShape* registeredShape(lua_State* L, const void* tag) {
    if (!pushClassTable(L, tag)) return nullptr;
    const ClassShape* shape = recordedShape(L, lua_gettop(L));
    lua_pop(L, 1);
    return shape;
}

bool pushInstanceMeta(lua_State* L, const void* tag, bool owned) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, instanceMetaKey(tag, owned)) == LUA_TTABLE) return true;
    lua_pop(L, 1);
    if (!pushClassTable(L, tag)) return false;
    const int classTable = lua_gettop(L);
    makeInstanceMeta(L, tag, classTable, owned);
    lua_remove(L, classTable);
    return true;
}

void registerClass(lua_State* L, const void* tag, const char* name) {
    if (pushClassTable(L, tag)) {
        const bool recorded = recordedShape(L, -1) != nullptr;
        lua_pop(L, 1);
        // A class table without a record is what a registration that ran out of
        // memory left; it is made again.
        if (recorded) return;
    }
    const ClassShape* shape = ClassShape::empty(name);
    if (shape == nullptr) raiseNoMemory(L);
    lua_newtable(L);  // for the script's own fields only
    const int classTable = lua_gettop(L);
    pushSharedMeta(L, kClassMetaKey, &fillClassMeta);
    lua_setmetatable(L, classTable);
    // Held by the registry before it is recorded: a record's class table lives as long
    // as the state.
    lua_pushvalue(L, classTable);
    lua_rawsetp(L, LUA_REGISTRYINDEX, tag);
    recordClass(L, classTable, shape);
    reshape(L, tag, classTable, shape);
    lua_setglobal(L, name);
}

void addMethod(lua_State* L, const void* tag, const char* name, const Entry& entry) {
    addStep(L, tag, [&](const ClassShape& shape) { return shape.withMethod(name, entry); });
}

void addConstructor(lua_State* L, const void* tag, const Entry& entry) {
    addStep(L, tag, [&](const ClassShape& shape) { return shape.withConstructor(entry); });
}

void addProperty(lua_State* L, const void* tag, const char* name, const Entry& getter, const Entry* setter) {
    addStep(L, tag, [&](const ClassShape& shape) { return shape.withProperty(name, getter, setter); });
}

}  // namespace bind::detail
