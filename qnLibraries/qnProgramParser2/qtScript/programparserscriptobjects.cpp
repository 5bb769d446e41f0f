#include <qnLibraries/qnProgramParser2/qtScript/programparserscriptobjects.h>

#include <qnLibraries/qnProgramParser2/qtScript/astmergerulesprototype.h>
#include <qnLibraries/qnProgramParser2/qtScript/phpmanipulatorprototype.h>
#include <qnLibraries/qnProgramParser2/qtScript/programannotationsdetectorprototype.h>

#include <qnQt/qnQtScript/qtScriptHelper/scriptfailurestore.h>

namespace ProgramParser2
{
namespace QtScript
{

void RegisterProgramParserScriptObjects(QScriptEngine* engine)
{
    Quenta::QtScript::CScriptFailureStore::Attach(engine);
    CPhpManipulatorPrototype::Register(engine);
    CAstMergeRulesPrototype::Register(engine);
    CProgramAnnotationsDetectorPrototype::Register(engine);
}

} // namespace QtScript
} // namespace ProgramParser2
