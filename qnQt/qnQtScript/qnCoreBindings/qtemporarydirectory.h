// "CTemporaryDirectory": a uniquely named temporary folder that exists, with its content, as
// long as its script object.
#pragma once

#include <qnCore/qnFileSystem/helpers/temporarydirectory.h>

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

class QTemporaryDirectory : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    explicit QTemporaryDirectory(const String::CSmartString<wchar_t>& prefix);
    ~QTemporaryDirectory() override;

    // The script constructor: () or (prefix); null for more arguments.
    static QScriptValue constructor(QScriptContext* context, QScriptEngine* engine);
    static void RegisterPrototype(QScriptEngine* engine);

public Q_SLOTS:
    QString GetDirectoryPath() const;
    QString toString() const;

private:
    std::unique_ptr<Quenta::CTemporaryDirectory> m_directory;
};

} // namespace QtScript
} // namespace Quenta
