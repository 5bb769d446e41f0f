#include <qnLibraries/qnProgramParser2/qtScript/phpmanipulatorprototype.h>

#include <qnLibraries/qnProgramParser2/namespaces/astnamespacemanager.h>
#include <qnLibraries/qnProgramParser2/qtScript/astmergerulesprototype.h>
#include <qnLibraries/qnProgramParser2/qtScript/scriptobjectsupport.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>

#include <QtScript/QScriptEngine>

namespace ProgramParser2
{
namespace QtScript
{

using Quenta::QtScript::CQtScriptHelper;

namespace
{

const char kClassName[] = "CPhpManipulator";

// A syntax tree takes about a hundred times its source's bytes (a node per token and layout run).
int EstimatedTreeCost(const Quenta::CFilePath& path)
{
    const long size = Quenta::CFileHelper::GetFileSize(path);
    const long kFactor = 100;
    const long kMaximum = 1L << 30;
    return size <= 0 ? 0 : static_cast<int>(size >= kMaximum / kFactor ? kMaximum : size * kFactor);
}

} // namespace

int CPhpManipulatorPrototype::MetaTypeId()
{
    static const int id = qRegisterMetaType<QPtrObject>("QPtrPhpManipulator");
    return id;
}

QScriptValue CPhpManipulatorPrototype::constructor(QScriptContext* context, QScriptEngine* engine)
{
    MetaTypeId();
    return ConstructHeldObject<ProgramParser2::CPhpFileManipulator>(
        context, engine, []() { return new ProgramParser2::CPhpFileManipulator; });
}

void CPhpManipulatorPrototype::Register(QScriptEngine* engine)
{
    QScriptValue prototype =
        engine->newQObject(new CPhpManipulatorPrototype(), QScriptEngine::ScriptOwnership);
    CQtScriptHelper::RegisterConstructor(engine, QLatin1String(kClassName), constructor, prototype);
    engine->setDefaultPrototype(MetaTypeId(), prototype);
    prototype.setProperty(QStringLiteral("metaobject"), engine->newQMetaObject(&staticMetaObject));
}

template <class TBody>
auto CPhpManipulatorPrototype::WithManipulator(TBody&& body)
    -> decltype(body(std::declval<ProgramParser2::CPhpFileManipulator&>()))
{
    return RunOnThisObject<ProgramParser2::CPhpFileManipulator>(*this, MetaTypeId(), kClassName,
                                                                body);
}

bool CPhpManipulatorPrototype::ParseSourceFile(const QString& strFilePath)
{
    const Quenta::CFilePath path = CQtScriptHelper::ToFilePath(strFilePath);
    const bool bParsed = WithManipulator([&](ProgramParser2::CPhpFileManipulator& manipulator) {
        return manipulator.ParseSourceFile(path);
    });
    // The tree lives outside the script heap until the collector drops this object; telling the
    // collector its size keeps the trees of files read long ago from piling up.
    if (bParsed && engine())
        engine()->reportAdditionalMemoryCost(EstimatedTreeCost(path));
    return bParsed;
}

bool CPhpManipulatorPrototype::SaveSourceFile(const QString& strFilePath)
{
    return WithManipulator([&](ProgramParser2::CPhpFileManipulator& manipulator) {
        return manipulator.SaveSourceFile(CQtScriptHelper::ToFilePath(strFilePath));
    });
}

bool CPhpManipulatorPrototype::LoadAstFile(const QString& strFilePath)
{
    return WithManipulator([&](ProgramParser2::CPhpFileManipulator& manipulator) {
        return manipulator.LoadAstFile(CQtScriptHelper::ToFilePath(strFilePath));
    });
}

bool CPhpManipulatorPrototype::SaveAstFile(const QString& strFilePath)
{
    return WithManipulator([&](ProgramParser2::CPhpFileManipulator& manipulator) {
        return manipulator.SaveAstFile(CQtScriptHelper::ToFilePath(strFilePath), false);
    });
}

bool CPhpManipulatorPrototype::UnitTestSaveAstFile(const QString&, bool)
{
    return false;
}

bool CPhpManipulatorPrototype::UnitTestSaveSourceFile(const QString&)
{
    return false;
}

void CPhpManipulatorPrototype::InvalidateAllElements()
{
    WithManipulator([](ProgramParser2::CPhpFileManipulator& manipulator) {
        manipulator.InvalidateAllElements();
    });
}

void CPhpManipulatorPrototype::RemoveAllWhitespaces()
{
    WithManipulator([](ProgramParser2::CPhpFileManipulator& manipulator) {
        manipulator.RemoveAllWhitespaces();
    });
}

void CPhpManipulatorPrototype::RemoveAllGenerableContent()
{
    WithManipulator([](ProgramParser2::CPhpFileManipulator& manipulator) {
        manipulator.RemoveAllGenerableContent();
    });
}

void CPhpManipulatorPrototype::OptimizeAstTree()
{
    WithManipulator(
        [](ProgramParser2::CPhpFileManipulator& manipulator) { manipulator.OptimizeAstTree(); });
}

void CPhpManipulatorPrototype::UnoptimizeAstTree()
{
    WithManipulator(
        [](ProgramParser2::CPhpFileManipulator& manipulator) { manipulator.UnoptimizeAstTree(); });
}

void CPhpManipulatorPrototype::ReformatAst(bool bModifiedElementsOnly, int nMaximumCharsOnRow,
                                           const QString& strDefaultNewLine,
                                           const QString& strDefaultIndent)
{
    WithManipulator([&](ProgramParser2::CPhpFileManipulator& manipulator) {
        manipulator.ReformatAst(bModifiedElementsOnly, nMaximumCharsOnRow,
                                CQtScriptHelper::ToWide(strDefaultNewLine),
                                CQtScriptHelper::ToWide(strDefaultIndent));
    });
}

bool CPhpManipulatorPrototype::MergeWithAst(const QScriptValue& phpFileSource,
                                            const QScriptValue& mergeRules)
{
    return WithManipulator([&](ProgramParser2::CPhpFileManipulator& manipulator) {
        const QPtrObject source =
            HeldObject<ProgramParser2::CPhpFileManipulator>(phpFileSource, MetaTypeId());
        const CAstMergeRulesPrototype::QPtrObject rules = HeldObject<ProgramParser2::stMergeRules>(
            mergeRules, CAstMergeRulesPrototype::MetaTypeId());
        if (!source || !rules) {
            if (context())
                context()->throwError(!source
                                          ? QStringLiteral("argument 1 isn't a CPhpManipulator")
                                          : QStringLiteral("argument 2 isn't a CAstMergeRules"));
            return false;
        }
        return manipulator.MergeWithAst(*source, *rules);
    });
}

void CPhpManipulatorPrototype::RegisterDefaultNamespaceForAnnotations(const QString& strNamespace,
                                                                      const QString& strAnnotations)
{
    WithManipulator([&](ProgramParser2::CPhpFileManipulator& manipulator) {
        manipulator.GetNamespaceManager().RegisterDefaultNamespaceForAnnotations(
            CQtScriptHelper::ToWide(strNamespace), CQtScriptHelper::ToWide(strAnnotations),
            String::CSmartString<wchar_t>(L","));
    });
}

} // namespace QtScript
} // namespace ProgramParser2
