// "UnitTestTools" and the global functions "TEST_CHECK", "TEST_CHECK_EQUAL" and "trace": the
// unit-test hooks of the project scripts, inert in this program.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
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

    // The global functions "TEST_CHECK", "TEST_CHECK_EQUAL", "trace", then "UnitTestTools".
    static void RegisterPrototype(QScriptEngine* engine);

    // Both answer true, whatever they are given.
    static QScriptValue TestCheck(QScriptContext* context, QScriptEngine* engine);
    static QScriptValue TestCheckEqual(QScriptContext* context, QScriptEngine* engine);
    // Does nothing.
    static QScriptValue Trace(QScriptContext* context, QScriptEngine* engine);

public Q_SLOTS:
    // Changes nothing.
    void CopyFile(const QString& strInputFileName, const QString& strOutputFileName);
    bool IsUnitTest() { return false; }
};

} // namespace QtScript
} // namespace Quenta
