// "StringTools": regular expressions, replacement, name-style conversion and substrings for
// the project scripts.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtScript/QScriptable>

class QScriptEngine;

namespace Quenta
{
namespace QtScript
{

class CStringToolsPrototype : public QObject, public QScriptable
{
    Q_OBJECT

public:
    explicit CStringToolsPrototype(QObject* parent = nullptr) : QObject(parent) {}

    static void RegisterPrototype(QScriptEngine* engine);

public Q_SLOTS:
    // Sub-match nPosition of a match of the whole input (0 the whole match, 1 and up the
    // groups), or "(NULL)".
    QString RegExGet(const QString& strInputString, const QString& strRegEx, int nPosition = 0);
    // True when the pattern matches anywhere in the input.
    bool RegExMatch(const QString& strInputString, const QString& strRegEx);
    QString Replace(const QString& strOriginal, const QString& strFrom, const QString& strTo);
    QString ConvertToUnderLine(const QString& strInput);
    // The search is case-sensitive whatever bCaseSensitive says.
    QString SubstringBeforeLast(const QString& strInput, const QString& strText,
                                bool bCaseSensitive = true, bool bReturnAllWhenNotFound = false);
};

} // namespace QtScript
} // namespace Quenta
