/*
 * Adds up the lengths first, then appends the parts in list order into a buffer asked for once.
 */
#include <qnCore/qnString/Utils/joinstrings.h>

namespace String {

CSmartString<wchar_t> JoinStrings(const std::list<CSmartString<wchar_t>>& parts,
                                  const wchar_t* separator, const wchar_t* emptyText)
{
    if (parts.empty())
        return CSmartString<wchar_t>(emptyText);
    const int separatorLength = string_trait<wchar_t>::Length(separator);
    int total = 0;
    for (const CSmartString<wchar_t>& part : parts)
        total += part.GetLength() + separatorLength;
    CSmartString<wchar_t> result(L"");
    result.GetWriteBuffer(total);
    bool first = true;
    for (const CSmartString<wchar_t>& part : parts) {
        // Goes by the flag, not by an empty result, so an empty first part keeps its separator: ""
        // and "a" with "," give ",a".
        if (!first && separatorLength > 0)
            result.Append(separator, separatorLength);
        result.Append(part.c_str(), part.GetLength());
        first = false;
    }
    return result;
}

} // namespace String
