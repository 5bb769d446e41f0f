/*
 * Prints a tree in one of two forms by running a fresh visitor over it and taking what the visitor
 * built. The compact form gets its outer brackets here, while the XML form is saved from the
 * visitor's document and then trimmed.
 */
#include <qnCore/qnDataStructures/metadata/baseobject.h>

#include <qnCore/qnDataStructures/metadata/hierarchyvisitorqqlasstringprefix.h>
#include <qnCore/qnDataStructures/metadata/hierarchyvisitorqqlasxml.h>

namespace Quenta {
namespace Metadata {

namespace {

// The save writes a declaration line first; whatever attributes it carries, it is no part of the
// QQL-XML text.
void RemoveXmlDeclarations(String::CSmartString<wchar_t>& text)
{
    // Each search resumes at the same index, because the deletion moved the following text there.
    // In "<?xml ?>\n<a/>" start is 0 and end goes from 6 to 9, which leaves "<a/>".
    for (int start = text.Find(L"<?xml "); start >= 0; start = text.Find(L"<?xml ", start)) {
        int end = text.Find(L"?>", start);
        if (end < 0)
            break;
        end += 2;
        if (text.GetAt(end) == L'\n')
            ++end;
        text.Delete(start, end - start);
    }
}

} // namespace

String::CSmartString<wchar_t>& BaseObject::ToXml(String::CSmartString<wchar_t>& result, int mode,
                                                 int xmlOption, bool bWithValues) const
{
    if (mode == TO_STRING) {
        HierarchyVisitorQqlAsStringPrefix visitor;
        visitor.SetWithValues(bWithValues);
        visitor.TraverseTree(this);
        result = String::CSmartString<wchar_t>(L"[");
        result.Append(visitor.GetText().c_str());
        result.Append(L"]");
    } else if (mode == TO_XML) {
        HierarchyVisitorQqlAsXml visitor;
        visitor.SetWithValues(bWithValues);
        visitor.TraverseTree(this);
        result = visitor.GetDocument().SaveToString(xmlOption != 0);
        RemoveXmlDeclarations(result);
        // One last character is cut, whatever it is; the length test keeps Left from getting -1.
        if (result.GetLength() > 0)
            result = result.Left(result.GetLength() - 1);
    } else {
        result = String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    }
    return result;
}

} // namespace Metadata
} // namespace Quenta
