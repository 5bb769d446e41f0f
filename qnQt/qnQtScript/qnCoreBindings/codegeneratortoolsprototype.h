// "CodeGeneratorTools": PHP source from an XML description, for the project scripts.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtScript/QScriptable>

class QScriptEngine;

namespace Quenta
{
namespace QtScript
{

class CCodeGeneratorToolsPrototype : public QObject, public QScriptable
{
    Q_OBJECT

public:
    explicit CCodeGeneratorToolsPrototype(QObject* parent = nullptr) : QObject(parent) {}

    static void RegisterPrototype(QScriptEngine* engine);

public Q_SLOTS:
    // Writes the generated code to strOutputFile and returns that name unchanged.
    QString ConvertXmlToPhpCode(const QString& strInputFile, const QString& strOutputFile,
                                bool bUseFirstChild);
};

} // namespace QtScript
} // namespace Quenta
