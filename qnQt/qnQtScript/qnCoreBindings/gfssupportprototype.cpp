/*
 * Finds the packed-store loader through the engine's global object, so that a binding with nothing
 * but an engine at hand reaches it; each step that could fail on the way gives null.
 */
#include <qnQt/qnQtScript/qnCoreBindings/gfssupportprototype.h>

#include <QtScript/QScriptEngine>
#include <QtScript/QScriptValue>

namespace Quenta
{
namespace QtScript
{

Quenta::CGfsLoader* CGfsSupportPrototype::GetGfsLoader(QScriptEngine* engine)
{
    if (!engine)
        return nullptr;
    const QScriptValue value = engine->globalObject().property(QStringLiteral("GfsSupport"));
    if (value.isNull() || !value.isQObject())
        return nullptr;
    auto* support = qobject_cast<CGfsSupportPrototype*>(value.toQObject());
    return support ? support->m_pLoader : nullptr;
}

} // namespace QtScript
} // namespace Quenta
