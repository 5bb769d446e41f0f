// The first failure of a binding call in one script engine, kept until the code that ran the
// script takes it and rethrows it. Exceptions never unwind through the engine.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <exception>

class QScriptEngine;

namespace Quenta
{
namespace QtScript
{

class CScriptFailureStore : public QObject
{
    Q_OBJECT

public:
    // The store of the engine, or null when none was attached yet.
    static CScriptFailureStore* Find(QScriptEngine* engine);
    // The store of the engine, created as the engine's child on first use.
    static CScriptFailureStore* Attach(QScriptEngine* engine);
    // Rethrows the engine's stored failure unchanged, if there is one, and clears it.
    static void RethrowStored(QScriptEngine* engine);

    bool HasFailure() const { return static_cast<bool>(m_failure); }
    // Keeps the first failure only; the message is what the script sees.
    void Store(std::exception_ptr failure, const QString& message);
    const QString& GetMessage() const { return m_message; }
    // The stored failure, still stored.
    const std::exception_ptr& GetFailure() const { return m_failure; }
    std::exception_ptr Take();

private:
    explicit CScriptFailureStore(QScriptEngine* engine);

    std::exception_ptr m_failure;
    QString m_message;
};

} // namespace QtScript
} // namespace Quenta
