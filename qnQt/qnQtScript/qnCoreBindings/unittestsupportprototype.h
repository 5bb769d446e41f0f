// The unit-test hooks of the project scripts: the global functions "TEST_CHECK",
// "TEST_CHECK_EQUAL" and "trace", inert outside the program's own test runs.
#pragma once

#include <QtCore/QObject>
#include <QtScript/QScriptValue>
#include <QtScript/QScriptable>

class QScriptContext;
class QScriptEngine;

namespace Quenta
{
namespace QtScript
{

class CUnitTestSupportPrototype : public QObject, public QScriptable
{
    Q_OBJECT

public:
    explicit CUnitTestSupportPrototype(QObject* parent = nullptr) : QObject(parent) {}

    // Registers the global functions, in this order: "TEST_CHECK", "TEST_CHECK_EQUAL", "trace".
    static void RegisterGlobalFunctions(QScriptEngine* engine);

    // Both answer true, whatever they are given.
    static QScriptValue TestCheck(QScriptContext* context, QScriptEngine* engine);
    static QScriptValue TestCheckEqual(QScriptContext* context, QScriptEngine* engine);
    // Does nothing.
    static QScriptValue Trace(QScriptContext* context, QScriptEngine* engine);
};

} // namespace QtScript
} // namespace Quenta
