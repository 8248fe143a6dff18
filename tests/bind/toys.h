// Small classes that the tests bind, with counters that show ownership.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <bind/bind.h>

struct LifeCount {
    static inline int constructed = 0;
    static inline int destroyed = 0;
    static void reset() { constructed = destroyed = 0; }
};

struct Gadget {
    // Nested, and bound under a Lua name of its own ("GadgetPart").
    struct Part {
        int size = 3;
    };

    Gadget() { ++LifeCount::constructed; }
    ~Gadget() { ++LifeCount::destroyed; }
    Gadget(const Gadget&) = delete;
    Gadget& operator=(const Gadget&) = delete;

    int count = 7;
    double ratio = 100.0;
    bool enabled = false;
    char side = '1';
    long big = 0;
    unsigned long huge = 0;
    std::string label = "gadget";
    Gadget* peer = nullptr;
    Part part;
    Part* partPointer = &part;
    std::vector<Gadget*> children;

    int getX() const { return 11; }
    int getY() const { return y; }
    void setY(int value) { y = value; }
    int y = 0;

    const char* title = nullptr;
    const char* getTitle() const { return title; }

    int pick(int) { return 1; }
    int pick(const char*) { return 2; }
    double scale(int) { return 1.0; }
    double scale(double) { return 2.0; }
    int arity(int) { return 1; }
    int arity(int, int) { return 2; }

    std::vector<Gadget*>& items() { return children; }
    const std::vector<Gadget*>& constItems() const { return children; }
    void refill(int n) {
        children.clear();
        for (int i = 0; i < n; ++i) children.push_back(this);
    }
};

// The free function bound as a method: an adapter taking the object first.
inline int doubledCount(Gadget& gadget) {
    return 2 * gadget.count;
}
inline int labelLength(const Gadget& gadget) {
    return static_cast<int>(gadget.label.size());
}

// A class of its own, to show that receivers and arguments are checked by class.
struct Widget {
    int value = 1;
    int twice() const { return 2 * value; }
};

// Bound with members inherited from Widget; Lua still sees its own class.
struct FancyWidget : Widget {};

// A constructor that throws: the object never exists, nothing leaks.
struct Fragile {
    Fragile() { throw std::runtime_error("cannot build"); }
};

inline void registerToys(lua_State* L) {
    bind::Class<Gadget>(L, "Gadget")
        .constructor()
        .property("count", &Gadget::count)
        .property("ratio", &Gadget::ratio)
        .property("enabled", &Gadget::enabled)
        .property("side", &Gadget::side)
        .property("big", &Gadget::big)
        .property("huge", &Gadget::huge)
        .property("label", &Gadget::label)
        .property("peer", &Gadget::peer)
        .property_readonly("part", &Gadget::part)
        .property("partPointer", &Gadget::partPointer)
        .property_readonly("x", &Gadget::getX)
        .property("y", &Gadget::getY, &Gadget::setY)
        .property_readonly("title", &Gadget::getTitle)
        .property_readonly("doubled", &doubledCount)
        .method("pick", static_cast<int (Gadget::*)(int)>(&Gadget::pick))
        .method("pick", static_cast<int (Gadget::*)(const char*)>(&Gadget::pick))
        .method("scale", static_cast<double (Gadget::*)(int)>(&Gadget::scale))
        .method("scale", static_cast<double (Gadget::*)(double)>(&Gadget::scale))
        .method("arity", static_cast<int (Gadget::*)(int)>(&Gadget::arity))
        .method("arity", static_cast<int (Gadget::*)(int, int)>(&Gadget::arity))
        .method("items", &Gadget::items)
        .method("constItems", &Gadget::constItems)
        .method("refill", &Gadget::refill)
        .method("labelLength", &labelLength);
    bind::Class<Gadget::Part>(L, "GadgetPart").property("size", &Gadget::Part::size);
    bind::Class<Widget>(L, "Widget").constructor().property("value", &Widget::value);
    bind::Class<Fragile>(L, "Fragile").constructor();
}
