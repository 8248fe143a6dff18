#include "window/panel/StoredTrees.h"

#include <deque>
#include <utility>

void ReleaseTree(Ptree& tree) {
    // A deque: growing it never copies the subtrees it holds.
    std::deque<Ptree> pending(1);
    pending.back().swap(tree);
    while (!pending.empty()) {
        Ptree node;
        node.swap(pending.back());
        pending.pop_back();
        for (auto& child : node) {
            pending.emplace_back();
            pending.back().swap(child.second);
        }
        // `node` now holds only empty children: its destructor goes one level deep.
    }
}

void ReplaceChild(Ptree& parent, const char* path, Ptree value) {
    if (auto old = parent.get_child_optional(path))
        ReleaseTree(*old);
    parent.put_child(path, std::move(value));
}
