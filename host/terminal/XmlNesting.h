// How deeply the elements of an XML text nest, found without building the tree. The
// XML reader builds, copies and frees its tree by recursion, one call deep per level
// of elements, so a text nested deeply enough runs it out of stack; such a text is
// turned away before it reaches the reader.
#pragma once

#include <cstddef>
#include <string>

// The deepest nesting of elements in `text`, or a number above `limit` as soon as the
// nesting passes it. Comments, CDATA sections, processing instructions, the document
// type and quoted attribute values open no element. Text that is not well-formed is
// counted as if it were: the reader refuses it anyway, and a count can only be too high.
std::size_t XmlNestingDepth(const std::string& text, std::size_t limit);
