// What a state keeps of each registered class beside its class table: the class's
// current shape and its members cache. Scripts reach the class tables and can make
// tables that look like them, so these are found from the class table's identity, in a
// place only C code reaches and writes.
#pragma once

#include <lua.hpp>

#include "catalogue.h"

namespace bind::detail {

// Records the class table at `classTable`, a new one, with its first shape. Raises when
// memory runs out.
void recordClass(lua_State* L, int classTable, const ClassShape* shape);

// The shape of the class whose class table is the value at `index`; null for any
// other value.
const ClassShape* recordedShape(lua_State* L, int index);

// Moves the recorded class whose class table is at `classTable` to `shape`.
void setRecordedShape(lua_State* L, int classTable, const ClassShape* shape);

// Pushes the members cache of the recorded class whose class table is the value at
// `index`; false, with nothing pushed, for any other value or a class without one yet.
bool pushRecordedMembers(lua_State* L, int index);

// Makes the table on top, which is popped, the members cache of the recorded class
// whose class table is at `classTable`. Raises when memory runs out.
void recordMembers(lua_State* L, int classTable);

}  // namespace bind::detail
