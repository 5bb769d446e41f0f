// "ScriptFailure": lets a script that caught the error of a failed tool call take that failure
// over, so that one bad input is reported and the script goes on; what it does not take is
// rethrown when the script returns.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <QtCore/QObject>
#include <QtScript/QScriptValue>
#include <QtScript/QScriptable>

class QScriptEngine;

namespace Quenta
{
struct exception;

namespace QtScript
{

class CScriptFailurePrototype : public QObject, public QScriptable
{
    Q_OBJECT

public:
    explicit CScriptFailurePrototype(QObject* parent = nullptr) : QObject(parent) {}

    static void RegisterPrototype(QScriptEngine* engine);

    // One line for a user: the message, with the parser's own words and line when the markup
    // layer gave them.
    static String::CSmartString<wchar_t> ReasonOf(const Quenta::exception& failure);

public Q_SLOTS:
    // The engine's stored failure as { reason, message, file }, and the engine no longer holds
    // it; null when there is none or it is no framework exception (an exhausted memory, say).
    QScriptValue Take();
};

} // namespace QtScript
} // namespace Quenta
