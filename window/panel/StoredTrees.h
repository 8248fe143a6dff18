// The host's layout and settings trees come from files that anyone may have written,
// to any depth. A tree's destructor and its copy recurse once per level, so the panel
// never copies a stored tree and lets go of stored subtrees one level at a time.
#pragma once

#include <boost/property_tree/ptree.hpp>

#include "shell/HostApi.h"

// Empties `tree`, freeing what it held one level at a time, without recursion.
void ReleaseTree(Ptree& tree);

// Makes `value` the child of `parent` at `path`, letting go of a child that was there
// with ReleaseTree.
void ReplaceChild(Ptree& parent, const char* path, Ptree value);
