#include <qnLibraries/qnProgramParser2/fileManipulator/phpsourcebatch.h>

#include <qnLibraries/qnProgramParser2/fileManipulator/phpfilemanipulator.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/temporaryfile.h>
#include <qnCore/qnParalelExecution/workers.h>
#include <qnCore/qnSystem/heapmemorymanager.h>

#include <atomic>
#include <memory>

namespace ProgramParser2
{

namespace
{

// The file's tree; a scan that fails raises its reason and line with the file's name, for the
// warning that skips the file.
bool ParseNamingTheFile(CPhpFileManipulator& manipulator, const Quenta::CFilePath& path)
{
    const String::CSmartString<char> text = Quenta::CFileHelper::ReadFileToBuffer(path);
    try {
        return manipulator.ParseSourceBuffer(text);
    } catch (Quenta::exception& e) {
        Quenta::AddExceptionTrace(e, L"Error parsing PHP file [%ts]", path.c_str());
        e << Quenta::errinfo_file_name(path.GetPath());
        throw;
    }
}

} // namespace

CPhpSourceBatch::CPhpSourceBatch(const CAstNamespaceManager& namespaces)
{
    m_namespaces.CopyFrom(namespaces);
}

unsigned CPhpSourceBatch::DefaultThreadCount()
{
    return Quenta::WorkerCount(0, static_cast<std::size_t>(-1));
}

std::vector<CPhpSourceBatch::stResult>
CPhpSourceBatch::Run(const std::vector<Quenta::CFilePath>& sources,
                     const std::vector<Quenta::CFilePath>& outputs, const TTransform& transform,
                     unsigned threads) const
{
    if (outputs.size() != sources.size())
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"[%d] outputs for [%d] PHP files", static_cast<int>(outputs.size()),
                     static_cast<int>(sources.size())));
    std::vector<stResult> results(sources.size());
    if (sources.empty())
        return results;
    const unsigned count = Quenta::WorkerCount(threads, sources.size());

    // Every file gets its own manipulator with a copy of the namespaces, made by the worker that
    // reads it: the workers share nothing but the list of files, the transform and the
    // namespaces they only copy.
    // Two scratch files for each worker: the syntax tree's name and one for the transform.
    std::vector<std::unique_ptr<Quenta::CTemporaryFile>> scratch(2 * count);
    for (std::unique_ptr<Quenta::CTemporaryFile>& file : scratch)
        file.reset(new Quenta::CTemporaryFile(L"phpsource", L".xml"));

    std::atomic<std::size_t> next{0};
    auto work = [&](unsigned worker) {
        const Quenta::CFilePath ast = scratch[2 * worker]->GetFileName();
        const Quenta::CFilePath spare = scratch[2 * worker + 1]->GetFileName();
        for (std::size_t i = next++; i < sources.size(); i = next++) {
            stResult& result = results[i];
            Quenta::Debug::CTraceCapture capture;
            try {
                std::unique_ptr<CPhpFileManipulator> manipulator(new CPhpFileManipulator);
                manipulator->GetNamespaceManager().CopyFrom(m_namespaces);
                if (!ParseNamingTheFile(*manipulator, sources[i])) {
                    result.outcome = OutcomeNotParsed;
                } else {
                    if (m_bOptimize)
                        manipulator->OptimizeAstTree();
                    Quenta::CXmlManipulator tree;
                    int deepest = 0;
                    if (!m_filter.IsEmpty())
                        manipulator->SaveAstToXmlDocument(tree, m_filter, &deepest);
                    if (m_filter.IsEmpty() ||
                        deepest >= Quenta::CXmlManipulator::GetMaximumParseDepth())
                        manipulator->SaveAstToXmlDocument(tree, false);
                    // The syntax tree is no longer needed while the stylesheet runs.
                    manipulator.reset();
                    // Only a document that a read could not give as it stands goes through its
                    // text; neither way writes the file.
                    if (!tree.MakeAsReadFrom(ast.c_str()))
                        tree.LoadFromBuffer(tree.SaveToBuffer(false), ast.c_str());
                    result.strError = transform(i, tree, ast, spare, outputs[i]);
                    result.outcome =
                        result.strError.IsNullOrEmpty() ? OutcomeTransformed : OutcomeRefused;
                }
            } catch (...) {
                result.outcome = OutcomeFailed;
                result.failure = std::current_exception();
            }
            result.traces = capture.Take();
        }
    };

    // Each worker draws from its own arena: drawn from this thread's, which frees the documents
    // later, the workers waited on one another for its lock, and the peak was no lower.
    Quenta::RunWorkers(count, work, [&](unsigned index) {
        const Quenta::CHeapMemoryManager::CUnpooledScope unpooled;
        work(index);
    });
    return results;
}

} // namespace ProgramParser2
