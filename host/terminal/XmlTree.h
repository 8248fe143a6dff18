// Reading an XML text into a property tree, with a bound on how deeply its elements
// nest that holds inside the reading itself. The property tree's own XML reader builds,
// copies and frees its trees by recursion, one call deep per level of elements, so a
// text nested deeply enough runs it out of stack; a check made before it, by a scan of
// its own, can only guess which parts of the text that reader takes for elements. Here
// expat reads the text, in time linear in its length and without recursion, and the
// tree is built from its callbacks, which count the very elements they make.
#pragma once

#include <cstddef>
#include <string>

#include <boost/property_tree/ptree.hpp>

// Reads `text` into `tree` as the property tree's XML reader does with its default
// flags: each element a child named after it, its attributes under "<xmlattr>", its
// comments as "<xmlcomment>" children, its text and CDATA sections joined into its
// data, no blank trimmed; the declaration, processing instructions and the document
// type skipped, and no attribute added by the document type's defaults. The text must
// be well-formed XML: what the property tree writes is, and reads back the same but
// for what XML itself changes (a line break or tab in an attribute's value read as a
// blank, a carriage return as a line feed). A document type that declares an entity is
// refused, so that no entity ever expands beyond the five XML defines, and nothing
// outside the text is ever read. False, with `problem` telling why and where, for a
// text that it cannot read, or whose elements nest deeper than `mostLevels`.
bool ReadXmlTree(const std::string& text, std::size_t mostLevels,
                 boost::property_tree::ptree& tree, std::string& problem);
