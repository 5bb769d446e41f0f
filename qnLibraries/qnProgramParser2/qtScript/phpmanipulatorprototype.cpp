#include <qnLibraries/qnProgramParser2/qtScript/phpmanipulatorprototype.h>

#include <qnLibraries/qnProgramParser2/namespaces/astnamespacemanager.h>
#include <qnLibraries/qnProgramParser2/fileManipulator/phpsourcebatch.h>
#include <qnLibraries/qnProgramParser2/qtScript/astmergerulesprototype.h>
#include <qnLibraries/qnProgramParser2/qtScript/phptransformedsources.h>
#include <qnLibraries/qnProgramParser2/qtScript/scriptobjectsupport.h>

#include <qnQt/qnQtScript/qnCoreBindings/heldxmldocument.h>
#include <qnQt/qnQtScript/qnCoreBindings/markuplanguagetoolsprototype.h>
#include <qnCore/qnCommon/exception.h>
#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/pathconstantshelper.h>
#include <qnCore/qnFileSystem/helpers/temporaryfile.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>

#include <memory>
#include <string>
#include <vector>

#include <QtScript/QScriptEngine>

namespace ProgramParser2
{
namespace QtScript
{

using Quenta::QtScript::CHeldXmlDocument;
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

typedef Quenta::QtScript::CMarkupLanguageToolsPrototype MLTools;

// A stylesheet as MLTools.XslTransformation applies it, for worker threads: the engine's packed
// store is read here, once; a stylesheet that cannot be had fails each file where its
// transformation would have.
class CStylesheet
{
public:
    CStylesheet(QScriptEngine* engine, const QString& name)
        : m_path(Quenta::CPathConstantsHelper::ReplaceFilePathConstants(
              CQtScriptHelper::ToWide(name))),
          m_name(m_path.GetPath()), m_bPacked(Quenta::CGfsLoader::IsGfsPath(m_name.c_str()))
    {
        if (!m_bPacked)
            return;
        try {
            m_packed = MLTools::ReadPackedStylesheet(engine, m_name);
        } catch (...) {
            m_unavailable = std::current_exception();
        }
    }

    // Any thread; the object is only read. document is what a read of input gives; with
    // pResult the result comes back there instead of being written to output.
    String::CSmartString<wchar_t> Apply(Quenta::CXmlManipulator& document,
                                        const Quenta::CFilePath& input,
                                        const Quenta::CFilePath& output,
                                        const QVariantMap& parameters,
                                        boost::shared_ptr<Quenta::CXmlManipulator>* pResult =
                                            nullptr) const
    {
        if (m_unavailable) {
            // Each worker throws its own copy: the kept exception is only read.
            try {
                std::rethrow_exception(m_unavailable);
            } catch (const Quenta::exception& e) {
                throw Quenta::exception(e);
            }
        }
        Quenta::CXsltManipulator stylesheet;
        stylesheet.SetSharedCompilation(true);
        MLTools::LoadStylesheet(stylesheet, m_name, m_bPacked ? &m_packed : nullptr);
        return CQtScriptHelper::ToWide(MLTools::ApplyStylesheet(document, stylesheet, input, m_path,
                                                                output, parameters, pResult));
    }

private:
    Quenta::CFilePath m_path;
    String::CSmartString<wchar_t> m_name;
    bool m_bPacked;
    String::CSmartString<char> m_packed;
    std::exception_ptr m_unavailable;
};

// The strings of a script array; none for anything else.
std::vector<std::wstring> Names(const QScriptValue& list)
{
    std::vector<std::wstring> names;
    if (!list.isArray())
        return names;
    const quint32 count = list.property(QStringLiteral("length")).toUInt32();
    for (quint32 i = 0; i < count; ++i)
        names.push_back(list.property(i).toString().toStdWString());
    return names;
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

QScriptValue CPhpManipulatorPrototype::TransformSourceFiles(const QStringList& paths,
                                                           const QString& strStylesheet,
                                                           const QScriptValue& wrapping,
                                                           int threads, bool bOptimize)
{
    return WithManipulator([&](ProgramParser2::CPhpFileManipulator& manipulator) -> QScriptValue {
        std::unique_ptr<CStylesheet> first;
        if (!strStylesheet.isEmpty())
            first.reset(new CStylesheet(engine(), strStylesheet));
        std::unique_ptr<CStylesheet> second;
        std::vector<QVariantMap> parameters;
        ProgramParser2::stAstXmlFilter filter;
        if (wrapping.isObject()) {
            second.reset(new CStylesheet(engine(), wrapping.property(QStringLiteral("stylesheet")).toString()));
            const QScriptValue list = wrapping.property(QStringLiteral("parameters"));
            const int count = list.property(QStringLiteral("length")).toInt32();
            if (count != paths.size()) {
                context()->throwError(QStringLiteral("[%1] parameter sets for [%2] files")
                                          .arg(count)
                                          .arg(paths.size()));
                return QScriptValue();
            }
            for (int i = 0; i < count; ++i)
                parameters.push_back(list.property(static_cast<quint32>(i)).toVariant().toMap());
            filter.leftOutElements = Names(wrapping.property(QStringLiteral("leaveOut")));
            filter.keptProperties = Names(wrapping.property(QStringLiteral("keep")));
        }
        std::vector<Quenta::CFilePath> sources;
        for (const QString& path : paths)
            sources.push_back(CQtScriptHelper::ToFilePath(path));
        // Each document's file is made by the worker that transforms it, not all of them by this
        // thread before the workers start; the batch's output names stand empty.
        const std::vector<Quenta::CFilePath> outputs(paths.size());
        std::vector<std::unique_ptr<Quenta::CTemporaryFile>> files(paths.size());
        // Each file's document stays a tree for the next step; every index has one worker.
        std::vector<std::unique_ptr<CHeldXmlDocument>> documents(paths.size());
        const CPhpSourceBatch::TTransform transform =
            [&](std::size_t index, Quenta::CXmlManipulator& tree, const Quenta::CFilePath& ast,
                const Quenta::CFilePath& scratch,
                const Quenta::CFilePath&) -> String::CSmartString<wchar_t> {
            // Named only: the documents stay trees, their files are mostly never written.
            files[index].reset(new Quenta::CTemporaryFile(L"phpsource", L".xml",
                                                          Quenta::CTemporaryFile::stNameOnly()));
            const Quenta::CFilePath output = files[index]->GetFileName();
            boost::shared_ptr<Quenta::CXmlManipulator> result;
            String::CSmartString<wchar_t> error;
            if (!first && !second) {
                // The tree is already what a read of its saved text gives.
                result.reset(new Quenta::CXmlManipulator(tree.DetachDocument()));
            } else if (!second) {
                error = first->Apply(tree, ast, output, QVariantMap(), &result);
            } else if (!first) {
                error = second->Apply(tree, ast, output, parameters[index], &result);
            } else {
                // The classes go to the wrapping as a read of them saved to scratch would give
                // them, through their text only where a read would change them; the scratch
                // file itself is not written.
                boost::shared_ptr<Quenta::CXmlManipulator> classes;
                error = first->Apply(tree, ast, scratch, QVariantMap(), &classes);
                if (!error.IsNullOrEmpty())
                    return error;
                if (!classes->MakeAsReadFrom(scratch.c_str()))
                    classes->LoadFromBuffer(classes->SaveToBuffer(false), scratch.c_str());
                error = second->Apply(*classes, scratch, output, parameters[index], &result);
            }
            if (!error.IsNullOrEmpty())
                return error;
            documents[index] = CHeldXmlDocument::Hold(result, std::move(files[index]));
            return String::CSmartString<wchar_t>();
        };
        CPhpSourceBatch batch(manipulator.GetNamespaceManager());
        batch.SetOptimize(bOptimize);
        batch.SetFilter(filter);
        std::vector<CPhpSourceBatch::stResult> results = batch.Run(
            sources, outputs, transform, threads < 0 ? 1u : static_cast<unsigned>(threads));
        return engine()->newQObject(
            new CPhpTransformedSources(std::move(results), std::move(documents)),
            QScriptEngine::ScriptOwnership);
    });
}

} // namespace QtScript
} // namespace ProgramParser2
