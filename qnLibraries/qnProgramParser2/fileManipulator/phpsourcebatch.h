// PHP files read as one manipulator each would read them (parse, optimise unless told not to,
// save the tree as XML), each tree then handed to the caller's transform, on a few worker
// threads. Results come back in input order; what a file's work traced is held back for the
// caller to show.
#pragma once

#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttoxml.h>
#include <qnLibraries/qnProgramParser2/namespaces/astnamespacemanager.h>

#include <qnCore/qnCommon/tracecapture.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

namespace ProgramParser2
{

class CPhpSourceBatch
{
public:
    enum TenmOutcome
    {
        OutcomeTransformed,  // the output holds the transform's document
        OutcomeNotParsed,    // no PHP source: the text holds no opening tag
        OutcomeRefused,      // the transform gave an error text
        OutcomeFailed        // an exception, kept in failure
    };

    struct stResult
    {
        TenmOutcome outcome = OutcomeFailed;
        String::CSmartString<wchar_t> strError;
        std::exception_ptr failure;
        Quenta::Debug::CTraceCapture::CTraces traces;
    };

    // Writes the document made of the syntax tree of sources[index] to output; runs on a worker
    // thread, which may use scratch as it likes. tree is the tree's XML document as a read of
    // it saved at ast would give (the file itself is not written). A non-empty answer is an
    // error the caller reports in place of an exception.
    typedef std::function<String::CSmartString<wchar_t>(
        std::size_t index, Quenta::CXmlManipulator& tree, const Quenta::CFilePath& ast,
        const Quenta::CFilePath& scratch, const Quenta::CFilePath& output)>
        TTransform;

    // Every file is read with a copy of these annotation namespaces.
    explicit CPhpSourceBatch(const CAstNamespaceManager& namespaces);

    // Whether each tree is optimised (OptimizeAstTree) before its transform; it is by default.
    void SetOptimize(bool bOptimize) { m_bOptimize = bOptimize; }

    // What the transform never reads, left out of each tree's document: the tree is then what
    // a read of that smaller document saved at ast would give. A tree too deep for a read keeps
    // everything, so that it fails as before.
    void SetFilter(const stAstXmlFilter& filter) { m_filter = filter; }

    // min(hardware threads, 8), at least 1.
    static unsigned DefaultThreadCount();

    // outputs[i] receives the document of sources[i]; threads 0 means the default count.
    std::vector<stResult> Run(const std::vector<Quenta::CFilePath>& sources,
                              const std::vector<Quenta::CFilePath>& outputs,
                              const TTransform& transform, unsigned threads = 0) const;

private:
    CAstNamespaceManager m_namespaces;
    bool m_bOptimize = true;
    stAstXmlFilter m_filter;
};

} // namespace ProgramParser2
