#include <Logic/diagramLogic/diagramserializercells.h>

#include <qnOrm/dbConnection/dataResult/dataresult.h>

#include <boost/weak_ptr.hpp>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Logic
{

namespace
{

int DigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'z')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'Z')
        return c - L'A' + 10;
    return 99;
}

// The serializers read every cell of a row by its column name, and a result finds a name by
// comparing without case. A result's columns never change, so each thread remembers the
// columns of the result it read last; the weak pointer tells a new result at the old address.
int FindDiagramColumn(const Quenta::Orm::XArrayResult& result, const wchar_t* column)
{
    struct stColumn {
        std::wstring name;
        // Where the name was asked from last: the serializers ask by the same literals, so one
        // comparison finds it.
        const wchar_t* pAsked;
        int index;
    };
    struct stColumns {
        boost::weak_ptr<Quenta::Database::CDataResult> result;
        const Quenta::Database::CDataResult* pResult = nullptr;
        std::vector<stColumn> indexes;
    };
    thread_local stColumns memo;
    // A result still alive at the remembered address is the remembered one.
    if (memo.pResult != result.get() || memo.result.expired()) {
        memo.result = result;
        memo.pResult = result.get();
        memo.indexes.clear();
    }
    for (const stColumn& known : memo.indexes) {
        if (known.pAsked == column && std::wcscmp(known.name.c_str(), column) == 0)
            return known.index;
    }
    for (stColumn& known : memo.indexes) {
        if (std::wcscmp(known.name.c_str(), column) == 0) {
            known.pAsked = column;
            return known.index;
        }
    }
    const int index = result->GetColumnIndex(column);
    memo.indexes.push_back(stColumn{column, column, index});
    return index;
}

} // namespace

int ReadDiagramIntCell(const String::CSmartString<wchar_t>& cell)
{
    if (cell.IsNull())
        return kDiagramNoValue;
    if (cell.IsEmpty())
        return 0;
    // The string library's conversion already clamps to the 32-bit range.
    return static_cast<int>(cell.ToLong(false, 10));
}

bool ReadDiagramBoolCell(const String::CSmartString<wchar_t>& cell)
{
    if (cell.IsNull())
        return false;
    return cell.ToBool();
}

std::uint32_t ReadDiagramColorCell(const String::CSmartString<wchar_t>& cell)
{
    return TextToColorValue(cell, true, 10);
}

String::CSmartString<wchar_t> GetDiagramCell(const Quenta::Orm::XArrayResult& result,
                                             unsigned int row, const wchar_t* column)
{
    if (!result || column == nullptr)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    const int index = FindDiagramColumn(result, column);
    if (index < 0)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return result->GetValue(row, static_cast<unsigned int>(index));
}

unsigned int GetDiagramRowCount(const Quenta::Orm::XArrayResult& result)
{
    return result ? result->GetRowCount() : 0u;
}

std::uint32_t TextToColorValue(const String::CSmartString<wchar_t>& text, bool bNullAsMarker,
                               int base)
{
    if (text.IsNull())
        return bNullAsMarker ? kDiagramNoColor : 0u;
    const wchar_t* p = text.c_str();
    while (*p != L'\0' && std::iswspace(static_cast<wint_t>(*p)))
        ++p;
    bool negative = false;
    if (*p == L'+' || *p == L'-') {
        negative = *p == L'-';
        ++p;
    }
    if (base == 16 && p[0] == L'0' && (p[1] == L'x' || p[1] == L'X'))
        p += 2;
    const std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t value = 0;
    bool overflow = false;
    for (; DigitValue(*p) < base; ++p) {
        value =
            value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(DigitValue(*p));
        if (value > limit) {
            overflow = true;
            value = limit;
        }
    }
    if (overflow)
        return std::numeric_limits<std::uint32_t>::max();
    const std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    return negative ? static_cast<std::uint32_t>(0u - magnitude) : magnitude;
}

String::CSmartString<wchar_t> ColorValueToText(std::uint32_t value)
{
    if (value == kDiagramNoColor)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    wchar_t buffer[16];
    std::swprintf(buffer, sizeof(buffer) / sizeof(buffer[0]), L"%u", static_cast<unsigned>(value));
    return String::CSmartString<wchar_t>(buffer);
}

int DiagramValueToInt(double value)
{
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(truncated);
}

} // namespace Logic
