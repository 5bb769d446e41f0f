#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>

#include <qnQt/qnQtScript/qtScriptHelper/scriptfailurestore.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QByteArray>
#include <QtScript/QScriptValueIterator>

namespace Quenta
{
namespace QtScript
{

void CQtScriptHelper::RegisterConstructor(QScriptEngine* engine, const QString& name,
                                          QScriptEngine::FunctionSignature function,
                                          const QScriptValue& prototype)
{
    engine->globalObject().setProperty(name, engine->newFunction(function, prototype, 0));
}

namespace
{

QScriptValue ReturnUndefined(QScriptContext*, QScriptEngine*)
{
    return QScriptValue();
}

} // namespace

void CQtScriptHelper::RegisterQObjectClass(QScriptEngine* engine, const QString& name,
                                           const QMetaObject& metaObject,
                                           QScriptEngine::FunctionSignature constructor)
{
    const QScriptValue prototype =
        engine->newQMetaObject(&metaObject, engine->newFunction(ReturnUndefined));
    engine->globalObject().setProperty(name, prototype);
    RegisterConstructor(engine, name, constructor, prototype);
}

void CQtScriptHelper::RegisterConstant(QScriptEngine* engine, const QString& constructorName,
                                       const QString& constantName, const QScriptValue& value)
{
    QScriptValue constructor = engine->globalObject().property(constructorName);
    constructor.setProperty(constantName, value);
}

void CQtScriptHelper::RegisterGlobalFunction(QScriptEngine* engine, const QString& name,
                                             QScriptEngine::FunctionSignature function)
{
    engine->globalObject().setProperty(name, engine->newFunction(function));
}

void CQtScriptHelper::ArrayPushItem(QScriptValue& array, const QScriptValue& value)
{
    if (!array.isArray())
        QN_THROW(Quenta::exception(true)
                 << Quenta::errinfo_message_header(L"QScriptValue isn't array")
                 << Quenta::MakeErrorMessage(L"Passed valArray QScriptValue object isn't array"));
    const quint32 length = array.property(QLatin1String("length")).toUInt32();
    array.setProperty(length, value);
}

bool CQtScriptHelper::ConvertArrayToStringList(const QScriptValue& value, TStringList& list)
{
    if (!value.isArray()) {
        list.push_back(ToWide(value.toString()));
        return true;
    }
    // By index, so that named properties beside the elements change nothing; holes of a
    // sparse array hold no element and give no item.
    const quint32 length = value.property(QLatin1String("length")).toUInt32();
    for (quint32 i = 0; i < length; ++i) {
        const QScriptValue element = value.property(i);
        if (element.isValid())
            list.push_back(ToWide(element.toString()));
    }
    return true;
}

bool CQtScriptHelper::ConvertArrayToFilePathList(const QScriptValue& value, TFilePathList& list)
{
    TStringList texts;
    const bool result = ConvertArrayToStringList(value, texts);
    for (const String::CSmartString<wchar_t>& text : texts)
        list.push_back(Quenta::CFilePath(text));
    return result;
}

bool CQtScriptHelper::ConvertObjectToStringMap(const QScriptValue& value, TStringMap& map)
{
    if (!value.isObject())
        return false;
    QScriptValueIterator it(value);
    while (it.hasNext()) {
        it.next();
        map[ToWide(it.name())] = ToWide(it.value().toString());
    }
    return true;
}

QScriptValue CQtScriptHelper::EvaluateScript(QScriptEngine* engine,
                                             const String::CSmartString<wchar_t>& script)
{
    const QScriptValue result = engine->evaluate(ToQString(script), QString(), 1);
    CScriptFailureStore::RethrowStored(engine);
    return result;
}

void CQtScriptHelper::WriteValue(std::ostream& stream, const QScriptValue& value)
{
    const QByteArray bytes = value.toString().toUtf8();
    stream.write(bytes.constData(), bytes.size());
}

String::CSmartString<wchar_t> CQtScriptHelper::ToWide(const QString& text)
{
    if (text.isEmpty())
        return String::CSmartString<wchar_t>(L"");
    return String::FromQString(text);
}

QString CQtScriptHelper::ToQString(const String::CSmartString<wchar_t>& text)
{
    return String::ToQString(text);
}

Quenta::CFilePath CQtScriptHelper::ToFilePath(const QString& text)
{
    return Quenta::CFilePath(ToWide(text));
}

QString CQtScriptHelper::ToQString(const Quenta::CFilePath& path)
{
    return String::ToQString(path.GetPath());
}

QString CQtScriptHelper::ToQStringLenient(const String::CSmartString<wchar_t>& text)
{
    return String::ToQStringLenient(text);
}

int CQtScriptHelper::ToUtf16Position(const String::CSmartString<wchar_t>& text, int characters)
{
    const wchar_t* chars = text.c_str();
    int units = 0;
    for (int i = 0; i < characters && i < text.GetLength(); ++i)
        units += static_cast<uint>(chars[i]) >= 0x10000 ? 2 : 1;
    return units;
}

int CQtScriptHelper::ToCharacterPosition(const String::CSmartString<wchar_t>& text, int units)
{
    const wchar_t* chars = text.c_str();
    int i = 0;
    for (int done = 0; i < text.GetLength() && done < units; ++i)
        done += static_cast<uint>(chars[i]) >= 0x10000 ? 2 : 1;
    return i;
}

void CQtScriptHelper::RecordFailure(QScriptContext* context, std::exception_ptr failure)
{
    String::CSmartString<wchar_t> message;
    try {
        std::rethrow_exception(failure);
    } catch (const Quenta::exception& e) {
        message = e.GetErrorMessage();
    } catch (const std::exception& e) {
        message = Quenta::PathEncoding::FromUtf8(std::string(e.what())).c_str();
    } catch (...) {
        message = L"Unknown exception";
    }
    const QString text = ToQStringLenient(message);
    CScriptFailureStore::Attach(context->engine())->Store(failure, text);
    context->throwError(text);
}

bool CQtScriptHelper::RaiseStoredFailure(QScriptContext* context)
{
    CScriptFailureStore* store = CScriptFailureStore::Find(context->engine());
    if (!store || !store->HasFailure())
        return false;
    context->throwError(store->GetMessage());
    return true;
}

} // namespace QtScript
} // namespace Quenta

std::ostream& operator<<(std::ostream& stream, const QScriptValue& value)
{
    Quenta::QtScript::CQtScriptHelper::WriteValue(stream, value);
    return stream;
}
