#pragma once

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnString/universalstringholder.h>

#include <cstdint>
#include <map>

namespace ProgramParser2 {

// The numbered parameters of one scanner fragment, as UTF-8 or wide texts.
typedef std::map<std::int32_t, String::CDualEncodingString> TmapParserParams;

// One fragment a source scanner reports: what it does to the hierarchy, its kind, its texts
// and its numbered parameters. Lives for one notification.
struct stParserFragmentInfo
{
    enum TenmHierarchyAction
    {
        HierarchyOpen = 0,
        HierarchyClose = 1,
        HierarchyLeaf = 2
    };

    std::int32_t nHierarchyAction = HierarchyLeaf;
    // One of the fragment kind names (ParserFragmentNames).
    String::CSmartString<char> strKind;
    // The complete source text of the fragment.
    String::CDualEncodingString strWholeText;
    // The header or statement text, the closing text, the name of an annotation.
    String::CDualEncodingString strContent;
    // What opens the fragment's body (a brace, a comment's start mark).
    String::CDualEncodingString strBeginText;
    // What closes it.
    String::CDualEncodingString strEndText;
    // Not owned; may be absent.
    const TmapParserParams* pParams = nullptr;

    // Parameter number as wide text. A missing one throws when it must exist, else gives the
    // null text.
    String::CSmartString<wchar_t> GetParam(std::int32_t nNumber, bool bMustExist) const;
};

} // namespace ProgramParser2
