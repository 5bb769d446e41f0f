#include <qnQt/qnQtScript/qnCoreBindings/corescriptobjects.h>

#include <qnQt/qnQtScript/qnCoreBindings/codegeneratortoolsprototype.h>
#include <qnQt/qnQtScript/qnCoreBindings/fileenumeratornotifier.h>
#include <qnQt/qnQtScript/qnCoreBindings/fileenumeratorprototype.h>
#include <qnQt/qnQtScript/qnCoreBindings/filetoolsprototype.h>
#include <qnQt/qnQtScript/qnCoreBindings/gfssupportprototype.h>
#include <qnQt/qnQtScript/qnCoreBindings/markuplanguagetoolsprototype.h>
#include <qnQt/qnQtScript/qnCoreBindings/messagecentertoolsprototype.h>
#include <qnQt/qnQtScript/qnCoreBindings/qtemporarydirectory.h>
#include <qnQt/qnQtScript/qnCoreBindings/qtemporaryfile.h>
#include <qnQt/qnQtScript/qnCoreBindings/scriptfailureprototype.h>
#include <qnQt/qnQtScript/qnCoreBindings/stringtoolsprototype.h>
#include <qnQt/qnQtScript/qnCoreBindings/unittestsupportprototype.h>
#include <qnQt/qnQtScript/qtScriptHelper/scriptfailurestore.h>

#include <QtScript/QScriptEngine>

#include <mutex>

namespace Quenta
{
namespace QtScript
{

void RegisterCoreScriptObjects(QScriptEngine* engine)
{
    // The engine makes a process-wide lock of its collector at the first collection, held where
    // no leak check looks. Made here, under a named frame, it is never made by a collection that
    // compiled script code starts, where no frame names the engine (nor tells it from ours).
    static std::once_flag collected;
    std::call_once(collected, [engine]() { engine->collectGarbage(); });
    CScriptFailureStore::Attach(engine);
    CFileEnumeratorPrototype::RegisterPrototype(engine);
    CFileEnumeratorNotifier::RegisterPrototype(engine);
    CFileToolsPrototype::RegisterPrototype(engine);
    CStringToolsPrototype::RegisterPrototype(engine);
    CMarkupLanguageToolsPrototype::RegisterPrototype(engine);
    QTemporaryFile::RegisterPrototype(engine);
    QTemporaryDirectory::RegisterPrototype(engine);
    CMessageCenterToolsPrototype::RegisterPrototype(engine);
    CCodeGeneratorToolsPrototype::RegisterPrototype(engine);
    CUnitTestSupportPrototype::RegisterPrototype(engine);
    CScriptFailurePrototype::RegisterPrototype(engine);
}

void RegisterGfsSupport(QScriptEngine* engine, Quenta::CGfsLoader* loader)
{
    CScriptFailureStore::Attach(engine);
    engine->globalObject().setProperty(
        QStringLiteral("GfsSupport"),
        engine->newQObject(new CGfsSupportPrototype(loader), QScriptEngine::ScriptOwnership));
}

} // namespace QtScript
} // namespace Quenta
