#pragma once

#include <qnCore/qnString/smartstring.h>

namespace ProgramParser2 {

class CAst;
class CAstElement;
class CAstHierachyElement;

// The source text of a tree as UTF-8 without a byte-order mark: each node's text before its
// children, the children with their parent's separator, the node's text after them.
String::CSmartString<char> ConvertAstToCode(const CAst& ast);
String::CSmartString<char> ConvertAstToCode(const CAstElement& root);
// Appends one element and everything below it.
bool ConvertElementToCode(String::CSmartString<char>& output, const CAstElement& element);
// Appends the children; the separator follows every child but the last and the layout ones.
bool ConvertHierarchyElementToCode(String::CSmartString<char>& output,
                                   const CAstHierachyElement& element);

} // namespace ProgramParser2
