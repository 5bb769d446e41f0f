/*
 * Carries one syntax tree from source text or AST XML through cleaning, reformatting and merging
 * back to a file or document. The file and string loaders end in the two virtual methods of the
 * language class, ParseSourceBuffer and LoadAstFromXml, and most other work is handed to free
 * functions that take the tree. Both loading routes append under the root, so several sources read
 * into one manipulator accumulate. UpdateAst offers derived classes a change that is taken whole
 * or not at all; the changing methods here work directly on the tree instead.
 */
#include <qnLibraries/qnProgramParser2/fileManipulator/abstractfilemanipulator.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdatercodecleaner.h>
#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdatercomputeprogrammingmarks.h>
#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdateroptimize.h>
#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdaterreformatter.h>
#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdaterunoptimize.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttocode.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttoxml.h>
#include <qnLibraries/qnProgramParser2/merge/astmerge.h>
#include <qnLibraries/qnProgramParser2/merge/stastmergerulesvisitor.h>
#include <qnLibraries/qnProgramParser2/merge/stmergerules.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace ProgramParser2
{

CAbstractFileManipulator::CAbstractFileManipulator() : m_pAst(new CAst) {}

CAbstractFileManipulator::~CAbstractFileManipulator() = default;

CAstNamespaceManager& CAbstractFileManipulator::GetNamespaceManager()
{
    return m_pAst->GetNamespaceManager();
}

// A successful step replaces the CAst object itself and destroys the old one on return. References
// obtained earlier from GetAst or GetNamespaceManager are then dangling and must be fetched again.
bool CAbstractFileManipulator::UpdateAst(const std::function<bool(CAst&)>& step)
{
    std::unique_ptr<CAst> pWork(new CAst);
    // An empty tree needs no copy, as the new CAst already has an empty root.
    if (m_pAst->GetRoot().GetChildCount() > 0)
        pWork->GetRoot() = m_pAst->GetRoot();
    // The namespace manager is not part of the nodes, so copying the root does not bring it along;
    // without this line a successful step would lose the known namespaces.
    pWork->GetNamespaceManager().CopyFrom(m_pAst->GetNamespaceManager());
    if (!step(*pWork))
        return false;
    // Comes last and cannot throw, so every earlier exit leaves the member tree untouched.
    m_pAst.swap(pWork);
    return true;
}

bool CAbstractFileManipulator::ParseSourceFile(const Quenta::CFilePath& path)
{
    // Stands outside the try block, so that a read failure reaches the caller and is not taken for
    // a parse error.
    const String::CSmartString<char> buffer = Quenta::CFileHelper::ReadFileToBuffer(path);
    try {
        return ParseSourceBuffer(buffer);
    } catch (Quenta::exception& e) {
        Quenta::AddExceptionTrace(e, L"Error parsing PHP file [%ts]", path.c_str());
        e << Quenta::errinfo_file_name(path.GetPath());
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"#WARNING: Error parsing PHP file [%ts]. %ts\n",
                  path.c_str(), e.GetErrorMessage().c_str());
    }
    // Reached only after a caught framework exception. When ParseSourceBuffer itself answers
    // false, that answer is returned above without the warning.
    return false;
}

bool CAbstractFileManipulator::SaveSourceFile(const Quenta::CFilePath& path)
{
    Quenta::CFileHelper::WriteBufferToFile(path, ConvertAstToCode(*m_pAst));
    return true;
}

bool CAbstractFileManipulator::LoadAstFile(const Quenta::CFilePath& path)
{
    Quenta::CXmlManipulator document;
    if (!document.LoadFromFile(path.c_str()) || !document.HasDocument())
        return false;
    return LoadAstFromXml(document);
}

bool CAbstractFileManipulator::LoadAstFromXmlString(const String::CSmartString<wchar_t>& xml)
{
    Quenta::CXmlManipulator document;
    try {
        if (!document.LoadFromString(xml) || !document.HasDocument())
            return false;
    } catch (const Quenta::exception&) {
        // Text that is no XML document is an answer, not a failure.
        return false;
    }
    // Outside the try block on purpose of scope: exceptions are turned into false only while the
    // text is read as XML, and those raised while building the tree go on to the caller.
    return LoadAstFromXml(document);
}

bool CAbstractFileManipulator::SaveAstFile(const Quenta::CFilePath& path, bool bWithModifiedMarks)
{
    Quenta::CXmlManipulator document;
    SaveAstToXmlElement(*m_pAst, document, bWithModifiedMarks);
    return document.SaveToFile(path.c_str());
}

bool CAbstractFileManipulator::SaveAstToXmlDocument(Quenta::CXmlManipulator& document,
                                                    bool bWithModifiedMarks)
{
    return SaveAstToXmlElement(*m_pAst, document, bWithModifiedMarks);
}

bool CAbstractFileManipulator::SaveAstToXmlDocument(Quenta::CXmlManipulator& document,
                                                    const stAstXmlFilter& filter, int* pDeepest)
{
    return SaveAstToXmlElement(*m_pAst, document, filter, pDeepest);
}

bool CAbstractFileManipulator::ReformatAst(bool bModifiedElementsOnly, int nMaximumCharsOnRow,
                                           const String::CSmartString<wchar_t>& strDefaultNewLine,
                                           const String::CSmartString<wchar_t>& strDefaultIndent)
{
    // The marks are computed before the reformatting and with the same bModifiedElementsOnly, so
    // both passes are told to cover the same elements.
    ComputeProgrammingMarks(*m_pAst, bModifiedElementsOnly);
    return ProgramParser2::ReformatAst(*m_pAst, bModifiedElementsOnly, strDefaultNewLine,
                                       strDefaultIndent, nMaximumCharsOnRow);
}

bool CAbstractFileManipulator::MergeWithAst(CAbstractFileManipulator& source,
                                            const stMergeRules& rules)
{
    stAstMergeRulesVisitor visitor(rules);
    // The source root goes first and the target root second; exchanging them would direct the
    // changes at the other manipulator's tree.
    CAstMerge merge(visitor, source.GetAst().GetRoot(), m_pAst->GetRoot());
    merge.Merge();
    return true;
}

bool CAbstractFileManipulator::InvalidateAllElements()
{
    m_pAst->GetRoot().SetModified(true);
    return true;
}

bool CAbstractFileManipulator::RemoveAllWhitespaces()
{
    // The qualifier is needed here and in the methods below: the member of the same name hides the
    // free function, and the member takes no argument.
    return ProgramParser2::RemoveAllWhitespaces(*m_pAst);
}

bool CAbstractFileManipulator::RemoveAllGenerableContent()
{
    return ProgramParser2::RemoveAllGenerableContent(*m_pAst);
}

bool CAbstractFileManipulator::OptimizeAstTree()
{
    return ProgramParser2::OptimizeAstTree(*m_pAst);
}

bool CAbstractFileManipulator::UnoptimizeAstTree()
{
    return ProgramParser2::UnoptimizeAstTree(*m_pAst);
}

} // namespace ProgramParser2
