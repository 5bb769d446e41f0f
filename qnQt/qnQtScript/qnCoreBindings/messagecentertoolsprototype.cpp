#include <qnQt/qnQtScript/qnCoreBindings/messagecentertoolsprototype.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>
#include <qnCore/qnCommon/trace.h>

#include <QtCore/QByteArray>
#include <QtScript/QScriptEngine>

namespace Quenta
{
namespace QtScript
{

void CMessageCenterToolsPrototype::RegisterPrototype(QScriptEngine* engine)
{
    engine->globalObject().setProperty(
        QStringLiteral("MessageCenter"),
        engine->newQObject(new CMessageCenterToolsPrototype(), QScriptEngine::ScriptOwnership));
}

void CMessageCenterToolsPrototype::Trace(const QString& strTrace)
{
    CQtScriptHelper::RunGuarded(context(), [&]() {
        // The script's text is an argument, never the format.
        const QByteArray text = strTrace.toUtf8();
        QN_TRACEA(0, "%s", text.constData());
    });
}

void CMessageCenterToolsPrototype::ProgressSetMessage(const QString& strName,
                                                      const QString& strText)
{
    CQtScriptHelper::RunGuarded(context(), [&]() {
        const QByteArray name = strName.toUtf8();
        const String::CSmartString<wchar_t> text = CQtScriptHelper::ToWide(strText);
        Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), name.constData(), L"%ts",
                                     text.c_str());
    });
}

} // namespace QtScript
} // namespace Quenta
