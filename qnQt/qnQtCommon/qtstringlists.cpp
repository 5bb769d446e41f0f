/*
 * Converts each element to a QString and appends it in list order, so duplicates and empty entries
 * keep their places and an empty list gives an empty result.
 */
#include <qnQt/qnQtCommon/qtstringlists.h>

#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/qstringconversions.h>

namespace Quenta {
namespace QtExt {

QStringList ConvertToQStringList(const std::list<Quenta::CFilePath>& paths)
{
    QStringList result;
    for (const Quenta::CFilePath& path : paths)
        result << String::ToQString(path.GetPath());
    return result;
}

QStringList ConvertToQStringList(const std::list<String::CSmartString<wchar_t>>& texts)
{
    QStringList result;
    for (const String::CSmartString<wchar_t>& text : texts)
        result << String::ToQString(text);
    return result;
}

} // namespace QtExt
} // namespace Quenta
