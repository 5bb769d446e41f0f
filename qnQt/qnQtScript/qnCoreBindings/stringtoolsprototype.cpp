#include <qnQt/qnQtScript/qnCoreBindings/stringtoolsprototype.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>
#include <qnCore/qnString/Utils/regex.h>
#include <qnCore/qnString/Utils/stringutils.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtScript/QScriptEngine>

namespace Quenta
{
namespace QtScript
{

namespace
{

typedef CQtScriptHelper H;

// The null marker reaches the script as its text.
QString Raw(const String::CSmartString<wchar_t>& text)
{
    return text.IsNull() ? QStringLiteral("(NULL)") : H::ToQString(text);
}

} // namespace

void CStringToolsPrototype::RegisterPrototype(QScriptEngine* engine)
{
    engine->globalObject().setProperty(
        QStringLiteral("StringTools"),
        engine->newQObject(new CStringToolsPrototype(), QScriptEngine::ScriptOwnership));
}

QString CStringToolsPrototype::RegExGet(const QString& strInputString, const QString& strRegEx,
                                        int nPosition)
{
    return H::RunGuarded(context(), [&]() {
        const String::CSmartString<wchar_t> input = H::ToWide(strInputString);
        String::CRegEx regex(H::ToWide(strRegEx));
        if (!regex.Match(input) || nPosition < 0)
            return QStringLiteral("(NULL)");
        // The stored groups start at the first group; position 0 is the whole input.
        return nPosition == 0 ? H::ToQString(input) : Raw(regex.GetMatch(nPosition - 1));
    });
}

bool CStringToolsPrototype::RegExMatch(const QString& strInputString, const QString& strRegEx)
{
    return H::RunGuarded(context(), [&]() {
        String::CRegEx regex(H::ToWide(strRegEx));
        return regex.Search(H::ToWide(strInputString));
    });
}

QString CStringToolsPrototype::Replace(const QString& strOriginal, const QString& strFrom,
                                       const QString& strTo)
{
    return H::RunGuarded(context(), [&]() {
        QString result = strOriginal;
        return result.replace(strFrom, strTo, Qt::CaseSensitive);
    });
}

QString CStringToolsPrototype::ConvertToUnderLine(const QString& strInput)
{
    return H::RunGuarded(context(), [&]() {
        return H::ToQString(
            String::ConvertCamelCaseToSeparated(H::ToWide(strInput).c_str(), L'_', true));
    });
}

QString CStringToolsPrototype::SubstringBeforeLast(const QString& strInput, const QString& strText,
                                                   bool bCaseSensitive, bool bReturnAllWhenNotFound)
{
    return H::RunGuarded(context(), [&]() {
        const String::CSmartString<wchar_t> needle = H::ToWide(strText);
        return Raw(H::ToWide(strInput).LeftOfLast(needle.c_str(), bReturnAllWhenNotFound));
    });
}

} // namespace QtScript
} // namespace Quenta
