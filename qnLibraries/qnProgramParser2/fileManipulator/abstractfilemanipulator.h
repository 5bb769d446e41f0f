#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <functional>
#include <memory>

namespace Quenta
{
class CXmlManipulator;
}

namespace ProgramParser2
{

struct stAstXmlFilter;

class CAst;
class CAstNamespaceManager;
struct stMergeRules;

// Owns one syntax tree and offers the file-level work of the import and generator scripts:
// parse a source into it, write it back as source or AST XML, clean, optimise, reformat and
// merge another manipulator's tree into it. The language comes from the derived class.
class CAbstractFileManipulator
{
public:
    CAbstractFileManipulator();
    CAbstractFileManipulator(const CAbstractFileManipulator&) = delete;
    CAbstractFileManipulator& operator=(const CAbstractFileManipulator&) = delete;
    virtual ~CAbstractFileManipulator();

    // Appends the text's nodes under the root; a failed parse leaves the tree as it was.
    virtual bool ParseSourceBuffer(const String::CSmartString<char>& text) = 0;
    // Appends the document's nodes under the root.
    virtual bool LoadAstFromXml(Quenta::CXmlManipulator& document) = 0;

    // An unreadable file throws; a source that does not parse answers false and is logged.
    bool ParseSourceFile(const Quenta::CFilePath& path);
    bool SaveSourceFile(const Quenta::CFilePath& path);
    bool LoadAstFile(const Quenta::CFilePath& path);
    bool LoadAstFromXmlString(const String::CSmartString<wchar_t>& xml);
    bool SaveAstFile(const Quenta::CFilePath& path, bool bWithModifiedMarks);
    bool SaveAstToXmlDocument(Quenta::CXmlManipulator& document, bool bWithModifiedMarks);
    // Without what the filter leaves out; pDeepest as SaveAstToXmlElement gives it.
    bool SaveAstToXmlDocument(Quenta::CXmlManipulator& document, const stAstXmlFilter& filter,
                              int* pDeepest);

    bool ReformatAst(bool bModifiedElementsOnly, int nMaximumCharsOnRow,
                     const String::CSmartString<wchar_t>& strDefaultNewLine,
                     const String::CSmartString<wchar_t>& strDefaultIndent);
    // The source's tree is only read; this tree takes the changes the rules allow.
    bool MergeWithAst(CAbstractFileManipulator& source, const stMergeRules& rules);
    bool InvalidateAllElements();
    bool RemoveAllWhitespaces();
    bool RemoveAllGenerableContent();
    bool OptimizeAstTree();
    bool UnoptimizeAstTree();

    CAst& GetAst() { return *m_pAst; }
    const CAst& GetAst() const { return *m_pAst; }
    CAstNamespaceManager& GetNamespaceManager();

protected:
    // Runs the step on a copy of the tree (its nodes and namespace knowledge) and takes the
    // copy only when the step answers true; a false answer or an exception keeps the tree.
    bool UpdateAst(const std::function<bool(CAst&)>& step);

private:
    std::unique_ptr<CAst> m_pAst;
};

} // namespace ProgramParser2
