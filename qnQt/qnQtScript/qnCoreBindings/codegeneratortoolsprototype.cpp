#include <qnQt/qnQtScript/qnCoreBindings/codegeneratortoolsprototype.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>
#include <qnCore/qnDataStructures/codeGenerator/codegeneratorphp.h>

#include <QtScript/QScriptEngine>

namespace Quenta
{
namespace QtScript
{

void CCodeGeneratorToolsPrototype::RegisterPrototype(QScriptEngine* engine)
{
    engine->globalObject().setProperty(
        QStringLiteral("CodeGeneratorTools"),
        engine->newQObject(new CCodeGeneratorToolsPrototype(), QScriptEngine::ScriptOwnership));
}

QString CCodeGeneratorToolsPrototype::ConvertXmlToPhpCode(const QString& strInputFile,
                                                          const QString& strOutputFile,
                                                          bool bUseFirstChild)
{
    return CQtScriptHelper::RunGuarded(context(), [&]() {
        Quenta::CCodeGeneratorPhp generator;
        generator.GenerateFromFile(CQtScriptHelper::ToWide(strInputFile), bUseFirstChild);
        generator.SaveToFile(CQtScriptHelper::ToWide(strOutputFile), false);
        return strOutputFile;
    });
}

} // namespace QtScript
} // namespace Quenta
