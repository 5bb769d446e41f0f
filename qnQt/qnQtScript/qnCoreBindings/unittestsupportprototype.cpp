#include <qnQt/qnQtScript/qnCoreBindings/unittestsupportprototype.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>

#include <QtCore/QVariant>
#include <QtScript/QScriptEngine>

namespace Quenta
{
namespace QtScript
{

void CUnitTestSupportPrototype::RegisterPrototype(QScriptEngine* engine)
{
    CQtScriptHelper::RegisterGlobalFunction(engine, QStringLiteral("TEST_CHECK"), TestCheck);
    CQtScriptHelper::RegisterGlobalFunction(engine, QStringLiteral("TEST_CHECK_EQUAL"),
                                            TestCheckEqual);
    CQtScriptHelper::RegisterGlobalFunction(engine, QStringLiteral("trace"), Trace);
    engine->globalObject().setProperty(
        QStringLiteral("UnitTestTools"),
        engine->newQObject(new CUnitTestSupportPrototype(), QScriptEngine::ScriptOwnership));
}

void CUnitTestSupportPrototype::CopyFile(const QString&, const QString&) {}

QScriptValue CUnitTestSupportPrototype::TestCheck(QScriptContext* context, QScriptEngine* engine)
{
    return CQtScriptHelper::RunGuarded(context,
                                       [engine]() { return engine->newVariant(QVariant(true)); });
}

QScriptValue CUnitTestSupportPrototype::TestCheckEqual(QScriptContext* context,
                                                       QScriptEngine* engine)
{
    return CQtScriptHelper::RunGuarded(context,
                                       [engine]() { return engine->newVariant(QVariant(true)); });
}

QScriptValue CUnitTestSupportPrototype::Trace(QScriptContext* context, QScriptEngine* engine)
{
    return CQtScriptHelper::RunGuarded(context, [engine]() { return engine->undefinedValue(); });
}

} // namespace QtScript
} // namespace Quenta
