/*
 * Builds id lists for query conditions and turns scalar answers into integers, keeping null and
 * empty answers apart.
 */
#include <OrmModel/projectModel/queryvaluetext.h>

#include <cwchar>

namespace OrmModel
{

String::CSmartString<wchar_t> JoinIdSet(const std::set<int>& ids, const wchar_t* separator,
                                        const wchar_t* format, const wchar_t* emptyText)
{
    if (ids.empty())
        return String::CSmartString<wchar_t>(emptyText);
    String::CSmartString<wchar_t> text(L"");
    bool bFirst = true;
    // A std::set holds no duplicates and iterates in ascending order, so 3 and 1 with ", " and
    // "%d" give "1, 3".
    for (int id : ids) {
        if (!bFirst)
            text += separator;
        text += String::FormatString(format, id);
        bFirst = false;
    }
    return text;
}

int ReadQueryInteger(const String::CSmartString<wchar_t>& text)
{
    if (text.IsNull())
        return 2147483646;
    if (text.IsEmpty())
        return 0;
    return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

} // namespace OrmModel
