// What the program parser's script classes share: finding the native object a script value
// holds and running a method on the object of the call's 'this' inside the binding guard.
#pragma once

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>

#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtScript/QScriptContext>
#include <QtScript/QScriptEngine>
#include <QtScript/QScriptValue>
#include <QtScript/QScriptable>

#include <utility>

namespace ProgramParser2
{
namespace QtScript
{

// The object the value holds, or an empty pointer when it holds none of this type.
template <class T> QSharedPointer<T> HeldObject(const QScriptValue& value, int nMetaTypeId)
{
    if (!value.isVariant())
        return QSharedPointer<T>();
    const QVariant held = value.toVariant();
    if (held.userType() != nMetaTypeId)
        return QSharedPointer<T>();
    return held.value<QSharedPointer<T>>();
}

// The script constructor: refuses a call without "new", else turns 'this' into a variant
// object holding a new native object.
template <class T, class TCreate>
QScriptValue ConstructHeldObject(QScriptContext* context, QScriptEngine* engine, TCreate create)
{
    if (!context->isCalledAsConstructor())
        return context->throwError(QScriptContext::SyntaxError,
                                   QStringLiteral("please use the 'new' operator"));
    return Quenta::QtScript::CQtScriptHelper::RunGuarded(context, [&]() {
        const QSharedPointer<T> object(create());
        return engine->newVariant(context->thisObject(), QVariant::fromValue(object));
    });
}

// Runs body(object) on the object of 'this'; a 'this' without one raises the script error
// "this object isn't a <class>".
template <class T, class TBody>
auto RunOnThisObject(const QScriptable& scriptable, int nMetaTypeId, const char* pszClassName,
                     TBody&& body) -> decltype(body(std::declval<T&>()))
{
    typedef decltype(body(std::declval<T&>())) TResult;
    QScriptContext* context = scriptable.context();
    return Quenta::QtScript::CQtScriptHelper::RunGuarded(context, [&]() -> TResult {
        const QSharedPointer<T> object = HeldObject<T>(scriptable.thisObject(), nMetaTypeId);
        if (!object) {
            if (context)
                context->throwError(
                    QStringLiteral("this object isn't a %1").arg(QLatin1String(pszClassName)));
            return TResult();
        }
        // The copy keeps the object alive for the whole call.
        return body(*object);
    });
}

} // namespace QtScript
} // namespace ProgramParser2
