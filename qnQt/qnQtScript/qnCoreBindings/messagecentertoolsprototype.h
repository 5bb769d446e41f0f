// "MessageCenter": log lines and progress messages from the project scripts.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtScript/QScriptable>

class QScriptEngine;

namespace Quenta
{
namespace QtScript
{

class CMessageCenterToolsPrototype : public QObject, public QScriptable
{
    Q_OBJECT

public:
    explicit CMessageCenterToolsPrototype(QObject* parent = nullptr) : QObject(parent) {}

    static void RegisterPrototype(QScriptEngine* engine);

public Q_SLOTS:
    // One line in the main log, as UTF-8.
    void Trace(const QString& strTrace);
    // The text, unchanged, to the message source of that name ("status", "operation").
    void ProgressSetMessage(const QString& strName, const QString& strText);
};

} // namespace QtScript
} // namespace Quenta
