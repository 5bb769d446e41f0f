// "CFileEnumeratorNotifier": a script callback that a file enumerator calls for every directory
// it walks.
#pragma once

#include <qnCore/qnFileSystem/fileEnumerator/ifileenumeratornotifier.h>

#include <QtCore/QObject>
#include <QtScript/QScriptValue>
#include <QtScript/QScriptable>

class QScriptContext;
class QScriptEngine;

namespace Quenta
{
namespace QtScript
{

class CFileEnumeratorNotifier : public QObject,
                                protected QScriptable,
                                public Quenta::IFileEnumeratorNotifier
{
    Q_OBJECT
    Q_PROPERTY(QScriptValue fceOnDirectory READ GetCallbackOnDirectory WRITE setCallbackOnDirectory)

public:
    CFileEnumeratorNotifier() = default;

    // The script constructor; works with or without "new".
    static QScriptValue constructor(QScriptContext* context, QScriptEngine* engine);
    static void RegisterPrototype(QScriptEngine* engine);

    QScriptValue GetCallbackOnDirectory() const { return m_fceOnDirectory; }
    // Calls the callback with the directory's text when it is a function.
    void OnDirectory(const Quenta::CFilePath& directory) override;

public Q_SLOTS:
    void setCallbackOnDirectory(const QScriptValue& fce);

private:
    QScriptValue m_fceOnDirectory;
};

} // namespace QtScript
} // namespace Quenta
