/*
 * Keeps the one process-wide store that catalogue.h describes: overload sets filed under the set
 * they extend, and the root shape of each class name, all guarded by a single mutex. Each
 * registration step first looks for an existing set or child shape made by an equal step and only
 * otherwise makes a new one. States that repeat the same registrations therefore get the very same
 * pointers. The public functions are noexcept and turn any exception, such as running out of
 * memory, into a null result. The member lookup of a shape is built at most once, by walking the
 * parent chain from the newest step back to the root.
 */
#include "catalogue.h"

#include <cstring>

namespace bind::detail {

namespace {

// Everything registration ever made. Never destroyed: Lua states closed while
// the process ends may still call into it.
struct Catalogue {
    // This one mutex guards both maps and every shape's children_, so extendLocked and
    // followLocked may only run while it is held.
    std::mutex lock;
    // Overload sets by the set they extend (null for the first signature).
    std::unordered_map<const OverloadSet*, std::vector<std::unique_ptr<OverloadSet>>> overloads;
    // The empty shape of every class name.
    std::unordered_map<std::string, std::unique_ptr<ClassShape>> classes;
};

Catalogue& catalogue() {
    // Allocated on the heap and never deleted, so no static destructor runs at exit.
    static Catalogue* const instance = new Catalogue;
    return *instance;
}

bool sameEntry(const Entry& a, const Entry& b) {
    // Entries are equal only when all their fields match and the bytes of their callables are
    // identical.
    return a.arity == b.arity && a.invoke == b.invoke && a.match == b.match && a.describe == b.describe &&
           std::memcmp(a.callable, b.callable, sizeof a.callable) == 0;
}

// extendOverloads with the catalogue lock held.
const OverloadSet* extendLocked(const OverloadSet* base, const char* name, const Entry& entry) {
    auto& sets = catalogue().overloads[base];
    for (const auto& set : sets) {
        // A set is reused when its newest entry equals the new one. All first signatures share the
        // null key, so the name must match as well: "add" and "sub" with equal entries make two
        // sets.
        if (sameEntry(set->entries.back(), entry) && (base != nullptr || set->name == name)) return set.get();
    }
    auto set = std::make_unique<OverloadSet>();
    set->name = base != nullptr ? base->name : name;
    // The base's entries are copied, so the base set stays unchanged for every shape that already
    // points to it.
    if (base != nullptr) set->entries = base->entries;
    set->entries.push_back(entry);
    sets.push_back(std::move(set));
    return sets.back().get();
}

}  // namespace

const OverloadSet* extendOverloads(const OverloadSet* base, const char* name, const Entry& entry) noexcept {
    try {
        std::lock_guard<std::mutex> guard(catalogue().lock);
        return extendLocked(base, name, entry);
    } catch (...) {
        return nullptr;
    }
}

const ClassShape* ClassShape::empty(const char* name) noexcept {
    try {
        Catalogue& all = catalogue();
        std::lock_guard<std::mutex> guard(all.lock);
        // operator[] inserts a null pointer for an unseen name; filling it here makes later calls
        // with that name return the same root.
        auto& shape = all.classes[name];
        if (shape == nullptr) {
            shape.reset(new ClassShape);
            shape->className_ = name;
        }
        return shape.get();
    } catch (...) {
        return nullptr;
    }
}

const ClassShape* ClassShape::withMethod(const char* name, const Entry& entry) const noexcept {
    return follow(Step::Method, name, entry, nullptr);
}

const ClassShape* ClassShape::withProperty(const char* name, const Entry& getter, const Entry* setter) const noexcept {
    return follow(Step::Property, name, getter, setter);
}

const ClassShape* ClassShape::withConstructor(const Entry& entry) const noexcept {
    return follow(Step::Constructor, "", entry, nullptr);
}

bool ClassShape::sameStep(Step step, const char* name, const Entry& first, const Entry* second) const {
    // Comparing hasSecond_ keeps a read-only property apart from a writable one that has the same
    // getter.
    return step_ == step && memberName_ == name && sameEntry(first_, first) && hasSecond_ == (second != nullptr) &&
           (second == nullptr || sameEntry(second_, *second));
}

const ClassShape* ClassShape::follow(Step step, const char* name, const Entry& first, const Entry* second) const
    noexcept {
    try {
        std::lock_guard<std::mutex> guard(catalogue().lock);
        return followLocked(step, name, first, second);
    } catch (...) {
        return nullptr;
    }
}

const ClassShape* ClassShape::followLocked(Step step, const char* name, const Entry& first,
                                           const Entry* second) const {
    for (const auto& child : children_) {
        if (child->sameStep(step, name, first, second)) return child.get();
    }
    std::unique_ptr<ClassShape> next(new ClassShape);
    next->parent_ = this;
    next->root_ = root_;
    next->step_ = step;
    next->memberName_ = name;
    next->first_ = first;
    next->hasSecond_ = second != nullptr;
    if (second != nullptr) next->second_ = *second;
    // Each shape carries the constructor set and the property flag so far, so the newest shape
    // alone describes the class.
    next->constructor_ = constructor_;
    next->hasProperties_ = hasProperties_;
    switch (step) {
        case Step::Method: {
            // When a name was last registered as a property, its member has no method, so the new
            // set starts empty and the method replaces the property.
            const Member* previous = latest(name);
            const OverloadSet* base = previous != nullptr ? previous->method : nullptr;
            next->member_.method = extendLocked(base, name, first);
            break;
        }
        case Step::Property:
            next->property_.get = first;
            next->property_.writable = second != nullptr;
            if (second != nullptr) next->property_.set = *second;
            // property_ lives inside the shape, and shapes are never freed, so this pointer stays
            // valid for the life of the process.
            next->member_.property = &next->property_;
            next->hasProperties_ = true;
            break;
        case Step::Constructor:
            next->constructor_ = extendLocked(constructor_, root_->className_.c_str(), first);
            break;
        case Step::None:
            break;
    }
    children_.push_back(std::move(next));
    return children_.back().get();
}

// The member `name` as the newest step that registered it left it.
const Member* ClassShape::latest(std::string_view name) const {
    // Walks from this shape towards the root, so the first match is the newest registration of the
    // name.
    for (const ClassShape* shape = this; shape != nullptr; shape = shape->parent_) {
        if ((shape->step_ == Step::Method || shape->step_ == Step::Property) && shape->memberName_ == name) {
            return &shape->member_;
        }
    }
    return nullptr;
}

bool ClassShape::lookupReady() const noexcept {
    try {
        std::call_once(lookupBuilt_, [this] {
            std::unordered_map<std::string_view, Member> lookup;
            std::vector<std::string_view> names;
            // Newest steps first: a name keeps the member its last registration made.
            for (const ClassShape* shape = this; shape != nullptr; shape = shape->parent_) {
                if (shape->step_ != Step::Method && shape->step_ != Step::Property) continue;
                const auto added = lookup.emplace(shape->memberName_, shape->member_);
                // Only the newest step for a name is kept; properties are left out of the method
                // names.
                if (added.second && shape->member_.method != nullptr) names.push_back(shape->memberName_);
            }
            lookup_ = std::move(lookup);
            methodNames_ = std::move(names);
        });
        return true;
    } catch (...) {
        return false;  // the flag stays unset: the next use tries again
    }
}

const Member* ClassShape::find(std::string_view name) const noexcept {
    // Reads lookup_ without the lock, which is valid only after lookupReady has returned true.
    const auto found = lookup_.find(name);
    return found != lookup_.end() ? &found->second : nullptr;
}

}  // namespace bind::detail
