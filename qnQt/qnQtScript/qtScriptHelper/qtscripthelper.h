// Static helpers of the script bindings: registration, conversions between script values and
// the program's strings, lists and maps, script evaluation, and the guard every binding call
// runs in so that no exception unwinds through the script engine.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QString>
#include <QtScript/QScriptContext>
#include <QtScript/QScriptEngine>
#include <QtScript/QScriptValue>

#include <exception>
#include <list>
#include <map>
#include <ostream>

namespace Quenta
{
namespace QtScript
{

class CQtScriptHelper
{
public:
    typedef std::list<String::CSmartString<wchar_t>> TStringList;
    typedef std::list<Quenta::CFilePath> TFilePathList;
    typedef std::map<String::CSmartString<wchar_t>, String::CSmartString<wchar_t>> TStringMap;

    static void RegisterConstructor(QScriptEngine* engine, const QString& name,
                                    QScriptEngine::FunctionSignature function,
                                    const QScriptValue& prototype);
    // A QObject class under name: its meta object (undefined when called) is the prototype of
    // the script constructor.
    static void RegisterQObjectClass(QScriptEngine* engine, const QString& name,
                                     const QMetaObject& metaObject,
                                     QScriptEngine::FunctionSignature constructor);
    static void RegisterConstant(QScriptEngine* engine, const QString& constructorName,
                                 const QString& constantName, const QScriptValue& value);
    static void RegisterGlobalFunction(QScriptEngine* engine, const QString& name,
                                       QScriptEngine::FunctionSignature function);

    // Appends at the index of the array's "length"; a non-array throws.
    static void ArrayPushItem(QScriptValue& array, const QScriptValue& value);
    // The elements 0 to length - 1 as text; a non-array gives its own text as the one item.
    static bool ConvertArrayToStringList(const QScriptValue& value, TStringList& list);
    static bool ConvertArrayToFilePathList(const QScriptValue& value, TFilePathList& list);
    // Every property as name to text; false (map unchanged) when the value is no object.
    static bool ConvertObjectToStringMap(const QScriptValue& value, TStringMap& map);

    // Evaluates the script; a failure a binding stored meanwhile is rethrown unchanged.
    static QScriptValue EvaluateScript(QScriptEngine* engine,
                                       const String::CSmartString<wchar_t>& script);

    static bool Equals(const QScriptValue& a, const QScriptValue& b) { return a.equals(b); }
    // The value's text as UTF-8.
    static void WriteValue(std::ostream& stream, const QScriptValue& value);

    // Text conversions at the script boundary; invalid text throws the transcoders' errors.
    static String::CSmartString<wchar_t> ToWide(const QString& text);
    static QString ToQString(const String::CSmartString<wchar_t>& text);
    static Quenta::CFilePath ToFilePath(const QString& text);
    static QString ToQString(const Quenta::CFilePath& path);
    // Only for texts that report: what cannot be converted becomes U+FFFD.
    static QString ToQStringLenient(const String::CSmartString<wchar_t>& text);

    // Positions and lengths between the program's characters and UTF-16 units.
    static int ToUtf16Position(const String::CSmartString<wchar_t>& text, int characters);
    static int ToCharacterPosition(const String::CSmartString<wchar_t>& text, int units);

    // Runs one binding call. Called from a script (a context is given), a stored failure of the
    // engine is raised again without running the body; an exception of the body is stored, raised
    // as a script error with its message, and the call returns an empty result at once. Without
    // a context (a call from C++) the body runs unguarded.
    template <class TBody>
    static auto RunGuarded(QScriptContext* context, TBody&& body) -> decltype(body());

    // Stores the failure in the engine of the context and raises it as a script error.
    static void RecordFailure(QScriptContext* context, std::exception_ptr failure);
    // Raises the engine's stored failure again; false when there is none.
    static bool RaiseStoredFailure(QScriptContext* context);
};

template <class TBody>
auto CQtScriptHelper::RunGuarded(QScriptContext* context, TBody&& body) -> decltype(body())
{
    typedef decltype(body()) TResult;
    if (!context)
        return body();
    if (RaiseStoredFailure(context))
        return TResult();
    try {
        return body();
    } catch (...) {
        RecordFailure(context, std::current_exception());
    }
    return TResult();
}

} // namespace QtScript
} // namespace Quenta

std::ostream& operator<<(std::ostream& stream, const QScriptValue& value);
