// What registration builds, kept once per process and outside every Lua heap:
// overload sets, properties and the members of each class. All of it is
// immutable once made and lives until the process ends, so Lua states refer to
// it by light userdata and a garbage collection never walks it. States that
// register the same things in the same order share the very same objects.
//
// A class is a chain of shapes: each registration step makes (or finds) the
// shape that follows the class's current one. Every state keeps only a pointer
// to the shape it has reached.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <lua.hpp>

#include <bind/overload.h>

namespace bind::detail {

// The first field of every catalogue object, so that a light userdata a script
// planted (through the debug library) is never taken for one of them.
enum class CatalogueKind : std::uint32_t {
    OverloadSet = 0x4F564C31u,
    Property = 0x50525031u,
    ClassShape = 0x53485031u,
};

struct OverloadSet {
    CatalogueKind kind = CatalogueKind::OverloadSet;
    std::string name;  // as error messages show it
    std::vector<Entry> entries;
};

struct Property {
    CatalogueKind kind = CatalogueKind::Property;
    Entry get;
    Entry set;
    bool writable;
};

// A member of a class: a method or a property, never both.
struct Member {
    const OverloadSet* method = nullptr;
    const Property* property = nullptr;
};

// The set `base` (null for none yet) with one more signature; `name` names a
// new set. Null when memory ran out: nothing here throws, since its callers are
// Lua C functions.
const OverloadSet* extendOverloads(const OverloadSet* base, const char* name, const Entry& entry) noexcept;

class ClassShape {
public:
    CatalogueKind kind = CatalogueKind::ClassShape;

    // The shape of a class called `name` with nothing registered yet; null when
    // memory ran out.
    static const ClassShape* empty(const char* name) noexcept;

    // The shape after one more registration step, or null when memory ran out.
    // A method name registered again adds an overload; any other name
    // registered again replaces the member.
    const ClassShape* withMethod(const char* name, const Entry& entry) const noexcept;
    const ClassShape* withProperty(const char* name, const Entry& getter, const Entry* setter) const noexcept;
    const ClassShape* withConstructor(const Entry& entry) const noexcept;

    const std::string& name() const { return root_->className_; }
    const OverloadSet* constructor() const { return constructor_; }
    bool hasProperties() const { return hasProperties_; }

    // Makes the lookup of the members on first use; false when memory ran out.
    // find and methodNames may be asked only once it is ready.
    bool lookupReady() const noexcept;
    // The member called `name`, or null.
    const Member* find(std::string_view name) const noexcept;
    // The names of the methods, in no particular order.
    const std::vector<std::string_view>& methodNames() const noexcept { return methodNames_; }

    ClassShape(const ClassShape&) = delete;
    ClassShape& operator=(const ClassShape&) = delete;

private:
    enum class Step { None, Method, Property, Constructor };

    ClassShape() = default;
    const ClassShape* follow(Step step, const char* name, const Entry& first, const Entry* second) const noexcept;
    const ClassShape* followLocked(Step step, const char* name, const Entry& first, const Entry* second) const;
    bool sameStep(Step step, const char* name, const Entry& first, const Entry* second) const;
    const Member* latest(std::string_view name) const;

    const ClassShape* parent_ = nullptr;
    const ClassShape* root_ = this;
    std::string className_;  // the root's only

    // The step that made this shape from its parent.
    Step step_ = Step::None;
    std::string memberName_;
    Entry first_{};
    Entry second_{};
    bool hasSecond_ = false;
    Member member_;
    Property property_{};

    const OverloadSet* constructor_ = nullptr;
    bool hasProperties_ = false;

    mutable std::vector<std::unique_ptr<ClassShape>> children_;  // guarded by the catalogue lock
    mutable std::once_flag lookupBuilt_;
    mutable std::unordered_map<std::string_view, Member> lookup_;
    mutable std::vector<std::string_view> methodNames_;
};

// The catalogue object a light userdata at `index` points to, or null when
// the value is anything else.
template <class T>
const T* catalogueAt(lua_State* L, int index, CatalogueKind kind) {
    if (lua_type(L, index) != LUA_TLIGHTUSERDATA) return nullptr;
    const auto* object = static_cast<const T*>(lua_touserdata(L, index));
    return object != nullptr && object->kind == kind ? object : nullptr;
}

inline const OverloadSet* overloadSetAt(lua_State* L, int index) {
    return catalogueAt<OverloadSet>(L, index, CatalogueKind::OverloadSet);
}
inline const Property* propertyAt(lua_State* L, int index) {
    return catalogueAt<Property>(L, index, CatalogueKind::Property);
}
inline const ClassShape* shapeAt(lua_State* L, int index) {
    return catalogueAt<ClassShape>(L, index, CatalogueKind::ClassShape);
}

}  // namespace bind::detail
