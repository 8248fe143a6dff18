// Reading an XML text into a property tree without recursion, with a bound on how
// deeply its elements nest that holds inside the reading itself. The property tree's
// own XML reader builds, copies and frees its trees by recursion, one call deep per
// level of elements, so a text nested deeply enough runs it out of stack; a check made
// before it, by a scan of its own, can only guess which parts of the text that reader
// takes for elements. This reader counts the very elements it makes.
#pragma once

#include <cstddef>
#include <string>

#include <boost/property_tree/ptree.hpp>

// Reads `text` into `tree` as the property tree's XML reader does with its default
// flags: each element a child named after it, its attributes under "<xmlattr>", its
// comments as "<xmlcomment>" children, its text and CDATA sections joined into its
// data, no blank trimmed; the five predefined entities and character references
// replaced, other '&' kept as they are; the declaration, processing instructions, the
// document type and other "<!" declarations skipped. It is as lenient as that reader
// about what is not well-formed XML, but for a decimal character reference with a
// letter among its digits, which that reader misreads and this one refuses. False,
// with `problem` telling why and where, for a text that it cannot read, or whose
// elements nest deeper than `mostLevels`.
bool ReadXmlTree(const std::string& text, std::size_t mostLevels,
                 boost::property_tree::ptree& tree, std::string& problem);
