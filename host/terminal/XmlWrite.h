// Writing a property tree as an XML text that ReadXmlTree reads back as the same tree.
// The property tree's own XML writer puts a value's bytes in the text as they are: a tab,
// line break or carriage return in an attribute comes back as a blank, a carriage return
// in text as a line feed, and a control character or a byte that is no UTF-8 makes the
// whole file unreadable. The panel's title and column names are free text that a person
// types or pastes, so each of those must be written in a form that reads back.
#pragma once

#include <string>

#include <boost/property_tree/ptree.hpp>

// The text of an XML document, with its declaration, whose one element is `root` named
// `rootName`, in the shape ReadXmlTree reads: each child an element named after it (in
// order, on one line, so that no whitespace between elements adds to their data), the
// "<xmlattr>" children's children its attributes, "<xmlcomment>" children comments, its
// data its text. Tabs, line breaks and carriage returns in attributes, and carriage
// returns in text, are written as character references, so they read back as they were.
// What XML cannot hold at all (a control character other than tab, line feed and
// carriage return, U+FFFE, U+FFFF, a byte sequence that is no UTF-8) is written as
// U+FFFD, one for each such character or sequence: the file still reads, and only those
// characters are lost. A comment gets a blank between two hyphens in a row and after a
// hyphen that ends it, which XML does not allow there, and its carriage returns read back
// as line feeds, as XML has no reference to them in a comment. Throws std::invalid_argument for an element or attribute name that XML cannot
// hold, or an attribute named twice in one element: such a tree is not written at all.
std::string WriteXmlTree(const std::string& rootName, const boost::property_tree::ptree& root);
