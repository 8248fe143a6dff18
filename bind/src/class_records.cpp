// The records live in the block of one full userdata that only the registry holds: a
// record per class, in the order of the class tables' addresses, each with the address
// of its class table (what lua_topointer gives), the class's shape and a registry
// reference to its members cache. Only C code writes a userdata's block, and a class
// table lives as long as the state (the registry holds it under its class's tag), so no
// other table ever has its address: a table a script makes to look like a class table,
// whatever it holds and whatever its metatable, is found in no record.
//
// One block instead of a table keyed by the class tables: a full collection, which the
// host runs after every callback, marks the block and reads nothing inside it.
#include "class_records.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

namespace bind::detail {

namespace {

// Registry key of the records' userdata.
const char kRecordsKey = 0;

struct Record {
    const void* classTable;
    const ClassShape* shape;
    int members;  // registry reference of the members cache, or LUA_NOREF
};

// The head of the block; `capacity` records follow it, the first `count` of them in use.
struct Records {
    std::uint32_t count;
    std::uint32_t capacity;
};

// A block grows by this many records at a time: a state registers its classes once, so
// a larger step would only leave room unused.
constexpr std::uint32_t kRecordsStep = 8;

Record* recordsBegin(Records* records) {
    return reinterpret_cast<Record*>(records + 1);
}

// The state's records, or null before its first class.
Records* stateRecords(lua_State* L) {
    Records* records = nullptr;
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kRecordsKey) == LUA_TUSERDATA) {
        records = static_cast<Records*>(lua_touserdata(L, -1));
    }
    lua_pop(L, 1);
    return records;
}

// Where the record of the class table at address `classTable` is, or would go.
Record* placeOf(Records* records, const void* classTable) {
    Record* first = recordsBegin(records);
    return std::lower_bound(first, first + records->count, classTable, [](const Record& record, const void* table) {
        return std::less<const void*>()(record.classTable, table);
    });
}

// The record of the class whose class table is the value at `index`, or null.
Record* recordAt(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE) return nullptr;
    Records* records = stateRecords(L);
    if (records == nullptr) return nullptr;
    const void* classTable = lua_topointer(L, index);
    Record* record = placeOf(records, classTable);
    return record != recordsBegin(records) + records->count && record->classTable == classTable ? record : nullptr;
}

// The state's records with room for one more.
Records* recordsWithRoom(lua_State* L) {
    Records* records = stateRecords(L);
    if (records != nullptr && records->count < records->capacity) return records;
    const std::uint32_t capacity = (records != nullptr ? records->count : 0) + kRecordsStep;
    auto* larger = static_cast<Records*>(lua_newuserdata(L, sizeof(Records) + capacity * sizeof(Record)));
    // Read again: making the block may have run finalizers, and one may register a class.
    records = stateRecords(L);
    const std::uint32_t count = records != nullptr ? records->count : 0;
    if (count >= capacity) luaL_error(L, "bind: classes registered while the records grew");
    larger->count = count;
    larger->capacity = capacity;
    if (count > 0) std::memcpy(static_cast<void*>(recordsBegin(larger)), recordsBegin(records), count * sizeof(Record));
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kRecordsKey);
    return larger;
}

}  // namespace

void recordClass(lua_State* L, int classTable, const ClassShape* shape) {
    Records* records = recordsWithRoom(L);
    const void* table = lua_topointer(L, classTable);
    Record* place = placeOf(records, table);
    Record* end = recordsBegin(records) + records->count;
    std::memmove(static_cast<void*>(place + 1), place, static_cast<std::size_t>(end - place) * sizeof(Record));
    *place = Record{table, shape, LUA_NOREF};
    ++records->count;
}

const ClassShape* recordedShape(lua_State* L, int index) {
    const Record* record = recordAt(L, index);
    return record != nullptr ? record->shape : nullptr;
}

void setRecordedShape(lua_State* L, int classTable, const ClassShape* shape) {
    if (Record* record = recordAt(L, classTable)) record->shape = shape;
}

bool pushRecordedMembers(lua_State* L, int index) {
    const Record* record = recordAt(L, index);
    if (record == nullptr || record->members == LUA_NOREF) return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, record->members);
    return true;
}

void recordMembers(lua_State* L, int classTable) {
    classTable = lua_absindex(L, classTable);
    const int reference = luaL_ref(L, LUA_REGISTRYINDEX);
    // Looked up after the reference is made: making it may run finalizers.
    Record* record = recordAt(L, classTable);
    if (record == nullptr) {
        luaL_unref(L, LUA_REGISTRYINDEX, reference);
        luaL_error(L, "bind: a class lost its record");
        return;
    }
    record->members = reference;
}

}  // namespace bind::detail
