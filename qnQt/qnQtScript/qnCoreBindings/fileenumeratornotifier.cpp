#include <qnQt/qnQtScript/qnCoreBindings/fileenumeratornotifier.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtScript/QScriptEngine>

namespace Quenta
{
namespace QtScript
{

QScriptValue CFileEnumeratorNotifier::constructor(QScriptContext* context, QScriptEngine* engine)
{
    return CQtScriptHelper::RunGuarded(context, [engine]() {
        return engine->newQObject(new CFileEnumeratorNotifier(), QScriptEngine::ScriptOwnership);
    });
}

void CFileEnumeratorNotifier::RegisterPrototype(QScriptEngine* engine)
{
    CQtScriptHelper::RegisterQObjectClass(engine, QStringLiteral("CFileEnumeratorNotifier"),
                                          staticMetaObject, constructor);
}

void CFileEnumeratorNotifier::OnDirectory(const Quenta::CFilePath& directory)
{
    if (!m_fceOnDirectory.isFunction())
        return;
    // No 'this': the engine's global object stands in. The result is of no interest.
    m_fceOnDirectory.call(QScriptValue(), QScriptValueList()
                                              << CQtScriptHelper::ToQString(directory));
}

void CFileEnumeratorNotifier::setCallbackOnDirectory(const QScriptValue& fce)
{
    m_fceOnDirectory = fce;
}

} // namespace QtScript
} // namespace Quenta
