// "CTemporaryFile": a uniquely named temporary file that exists as long as its script object.
#pragma once

#include <qnCore/qnFileSystem/helpers/temporaryfile.h>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtScript/QScriptValue>
#include <QtScript/QScriptable>

#include <memory>

class QScriptContext;
class QScriptEngine;

namespace Quenta
{
namespace QtScript
{

class QTemporaryFile : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    QTemporaryFile(const String::CSmartString<wchar_t>& prefix,
                   const String::CSmartString<wchar_t>& suffix);
    ~QTemporaryFile() override;

    // The script constructor: (), (prefix) or (prefix, suffix); null for more arguments.
    static QScriptValue constructor(QScriptContext* context, QScriptEngine* engine);
    static void RegisterPrototype(QScriptEngine* engine);

public Q_SLOTS:
    QString GetFileName() const;
    QString toString() const;

private:
    std::unique_ptr<Quenta::CTemporaryFile> m_file;
};

} // namespace QtScript
} // namespace Quenta
