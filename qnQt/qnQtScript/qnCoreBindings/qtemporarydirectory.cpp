#include <qnQt/qnQtScript/qnCoreBindings/qtemporarydirectory.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtScript/QScriptContext>
#include <QtScript/QScriptEngine>

namespace Quenta
{
namespace QtScript
{

QTemporaryDirectory::QTemporaryDirectory(const String::CSmartString<wchar_t>& prefix)
    : m_directory(new Quenta::CTemporaryDirectory(prefix))
{
}

QTemporaryDirectory::~QTemporaryDirectory() = default;

QScriptValue QTemporaryDirectory::constructor(QScriptContext* context, QScriptEngine* engine)
{
    return CQtScriptHelper::RunGuarded(context, [context, engine]() {
        const int count = context->argumentCount();
        if (count >= 2)
            return engine->nullValue();
        const String::CSmartString<wchar_t> prefix =
            count == 1 ? CQtScriptHelper::ToWide(context->argument(0).toString())
                       : String::CSmartString<wchar_t>(L"tmp");
        return engine->newQObject(new QTemporaryDirectory(prefix), QScriptEngine::ScriptOwnership);
    });
}

void QTemporaryDirectory::RegisterPrototype(QScriptEngine* engine)
{
    CQtScriptHelper::RegisterQObjectClass(engine, QStringLiteral("CTemporaryDirectory"),
                                          staticMetaObject, constructor);
}

QString QTemporaryDirectory::GetDirectoryPath() const
{
    return CQtScriptHelper::ToQString(m_directory->GetDirectoryPath());
}

QString QTemporaryDirectory::toString() const
{
    return GetDirectoryPath();
}

} // namespace QtScript
} // namespace Quenta
