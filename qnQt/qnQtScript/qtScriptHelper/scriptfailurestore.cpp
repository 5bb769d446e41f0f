#include <qnQt/qnQtScript/qtScriptHelper/scriptfailurestore.h>

#include <QtScript/QScriptEngine>

namespace Quenta
{
namespace QtScript
{

namespace
{

const char kStoreName[] = "qnScriptFailureStore";

} // namespace

CScriptFailureStore::CScriptFailureStore(QScriptEngine* engine) : QObject(engine)
{
    setObjectName(QLatin1String(kStoreName));
}

CScriptFailureStore* CScriptFailureStore::Find(QScriptEngine* engine)
{
    if (!engine)
        return nullptr;
    return engine->findChild<CScriptFailureStore*>(QLatin1String(kStoreName),
                                                   Qt::FindDirectChildrenOnly);
}

CScriptFailureStore* CScriptFailureStore::Attach(QScriptEngine* engine)
{
    if (!engine)
        return nullptr;
    CScriptFailureStore* store = Find(engine);
    return store ? store : new CScriptFailureStore(engine);
}

void CScriptFailureStore::RethrowStored(QScriptEngine* engine)
{
    CScriptFailureStore* store = Find(engine);
    if (!store || !store->HasFailure())
        return;
    std::rethrow_exception(store->Take());
}

void CScriptFailureStore::Store(std::exception_ptr failure, const QString& message)
{
    if (m_failure)
        return;
    m_failure = failure;
    m_message = message;
}

std::exception_ptr CScriptFailureStore::Take()
{
    std::exception_ptr failure = m_failure;
    m_failure = nullptr;
    m_message.clear();
    return failure;
}

} // namespace QtScript
} // namespace Quenta
