// Developer tool: writes the translations of one TS file into the code texts they were made
// from, then makes the other TS files and the main one match the changed code.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <list>

namespace Quenta {

class CReplaceCodeByTranslation
{
public:
    CReplaceCodeByTranslation(CFilePath mainTranslationFile, std::list<CFilePath> otherFiles);

    void Run();
    // Every location is checked (inside the main file's folder, line present) before any code
    // file is written; only files whose text changes are written.
    void ReplaceTextsInCodeFiles();
    void ReplaceTextsInOtherTsFiles();
    void RemoveMessagesWithoutLocation();
    // Replaces the whole literal (".cpp") or element text (".ui") equal to source on one line;
    // both texts are escaped for the file's language first.
    void ReplaceTextInFile(CFilePath file, long line, String::CSmartString<wchar_t> source,
                           String::CSmartString<wchar_t> translation);

    // Exposed for tests: the text with the replacement applied on the line (counted from 1).
    static String::CSmartString<wchar_t> ReplaceTextInLine(
        const String::CSmartString<wchar_t>& text, const String::CSmartString<wchar_t>& extension,
        long line, const String::CSmartString<wchar_t>& source,
        const String::CSmartString<wchar_t>& translation);
    static String::CSmartString<wchar_t> EscapeCppLiteral(const String::CSmartString<wchar_t>& text);
    static String::CSmartString<wchar_t> EscapeXmlText(const String::CSmartString<wchar_t>& text);

private:
    CFilePath ResolveCodeFile(const CFilePath& base, const String::CSmartString<wchar_t>& file) const;

    CFilePath m_mainFile;
    std::list<CFilePath> m_otherFiles;
};

} // namespace Quenta
