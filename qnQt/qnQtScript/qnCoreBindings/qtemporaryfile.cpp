#include <qnQt/qnQtScript/qnCoreBindings/qtemporaryfile.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtScript/QScriptContext>
#include <QtScript/QScriptEngine>

namespace Quenta
{
namespace QtScript
{

QTemporaryFile::QTemporaryFile(const String::CSmartString<wchar_t>& prefix,
                               const String::CSmartString<wchar_t>& suffix)
    : m_file(new Quenta::CTemporaryFile(prefix, suffix))
{
}

QTemporaryFile::~QTemporaryFile() = default;

QScriptValue QTemporaryFile::constructor(QScriptContext* context, QScriptEngine* engine)
{
    return CQtScriptHelper::RunGuarded(context, [context, engine]() {
        const int count = context->argumentCount();
        if (count >= 3)
            return engine->nullValue();
        const String::CSmartString<wchar_t> prefix =
            count >= 1 ? CQtScriptHelper::ToWide(context->argument(0).toString())
                       : String::CSmartString<wchar_t>(L"tmp");
        const String::CSmartString<wchar_t> suffix =
            count >= 2 ? CQtScriptHelper::ToWide(context->argument(1).toString())
                       : String::CSmartString<wchar_t>(L"tmp");
        return engine->newQObject(new QTemporaryFile(prefix, suffix),
                                  QScriptEngine::ScriptOwnership);
    });
}

void QTemporaryFile::RegisterPrototype(QScriptEngine* engine)
{
    CQtScriptHelper::RegisterQObjectClass(engine, QStringLiteral("CTemporaryFile"),
                                          staticMetaObject, constructor);
}

QString QTemporaryFile::GetFileName() const
{
    return CQtScriptHelper::ToQString(m_file->GetFileName());
}

QString QTemporaryFile::toString() const
{
    return GetFileName();
}

} // namespace QtScript
} // namespace Quenta
