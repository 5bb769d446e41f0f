/*
 * Gives project scripts their file, path and zip operations through one global object per engine.
 * A slot typically turns its script strings into CFilePath values, hands the work to the core
 * helpers and turns the answer back into a Qt type, with the whole body run inside H::RunGuarded
 * on the context of the call. The two pattern tests share the checking and decoding helpers placed
 * just before them. Nothing is kept between calls, apart from the compiled pattern that
 * FileStartContains leaves in m_startPattern.
 */
#include <qnQt/qnQtScript/qnCoreBindings/filetoolsprototype.h>

#include <qnQt/qnQtCommon/qtstringlists.h>
#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnZipManipulator/zipmanipulator.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QRegularExpression>
#include <QtScript/QScriptContext>
#include <QtScript/QScriptEngine>

#include <list>

namespace Quenta
{
namespace QtScript
{

namespace
{

typedef CQtScriptHelper H;

} // namespace

void CFileToolsPrototype::RegisterPrototype(QScriptEngine* engine)
{
    // The engine owns the object and deletes it once no script value refers to it, so no pointer
    // is kept here. The same object serves the calls of that engine, which lets m_startPattern
    // last from one call to the next.
    engine->globalObject().setProperty(
        QStringLiteral("FileTools"),
        engine->newQObject(new CFileToolsPrototype(), QScriptEngine::ScriptOwnership));
}

void CFileToolsPrototype::CopyFile(const QString& strInputFileName,
                                   const QString& strOutputFileName)
{
    H::RunGuarded(context(), [&]() {
        const CFilePath output = H::ToFilePath(strOutputFileName);
        // The parent folders come first, so that a copy to out/a/b.txt works where out/a isn't
        // there yet. They stay behind if the copy then fails.
        CDirectoryHelper::CreateDirectories(output.GetParentPath());
        CFileHelper::CopyFileW(H::ToFilePath(strInputFileName), output);
    });
}

void CFileToolsPrototype::DeleteFile(const QString& strFileName)
{
    H::RunGuarded(context(), [&]() { CFileHelper::DeleteFileW(H::ToFilePath(strFileName), true); });
}

void CFileToolsPrototype::AppendFile(const QString& strInputFileName,
                                     const QString& strAppendToFileName)
{
    H::RunGuarded(context(), [&]() {
        CFileHelper::AppendFile(H::ToFilePath(strInputFileName),
                                H::ToFilePath(strAppendToFileName));
    });
}

// The slot declares no parameters because the number of parts is open: it reads them in order from
// the context of the call. CreateFilePath("a", "", "(NULL)", "b") appends only a and b. With no
// context there are no parts to append.
QString CFileToolsPrototype::CreateFilePath()
{
    return H::RunGuarded(context(), [this]() {
        CFilePath path;
        QScriptContext* call = context();
        for (int i = 0; call && i < call->argumentCount(); ++i) {
            const String::CSmartString<wchar_t> part = H::ToWide(call->argument(i).toString());
            if (part.IsNullOrEmpty() || part == L"(NULL)")
                continue;
            path.Append(part.c_str());
        }
        path.NormalizePath();
        return H::ToQString(path);
    });
}

bool CFileToolsPrototype::IsAbsolutePath(const QString& strFileName)
{
    return H::RunGuarded(context(), [&]() { return H::ToFilePath(strFileName).IsAbsolute(); });
}

QString CFileToolsPrototype::GetFileExtension(const QString& strFileName)
{
    return H::RunGuarded(
        context(), [&]() { return H::ToQString(H::ToFilePath(strFileName).GetExtension(true)); });
}

QString CFileToolsPrototype::GetPathFromFullFileName(const QString& strFileName)
{
    return H::RunGuarded(
        context(), [&]() { return H::ToQString(H::ToFilePath(strFileName).GetParentPath()); });
}

QString CFileToolsPrototype::GetFileNameFromFullFileName(const QString& strFileName,
                                                         bool bWithExtension)
{
    return H::RunGuarded(context(), [&]() {
        const CFilePath path = H::ToFilePath(strFileName);
        return bWithExtension ? H::ToQString(path.GetFileName())
                              : H::ToQString(path.GetFileNameWithoutExtension());
    });
}

QString CFileToolsPrototype::GetRelativePathDirToFile(const QString& strStartDirectory,
                                                      const QString& strToFile)
{
    return H::RunGuarded(context(), [&]() {
        return H::ToQString(
            H::ToFilePath(strStartDirectory).GetRelativePathDirToFile(H::ToFilePath(strToFile)));
    });
}

QString CFileToolsPrototype::GetRelativePathDirToDir(const QString& strStartDirectory,
                                                     const QString& strToDirectory,
                                                     bool bReturnDotInsteadEmpty)
{
    return H::RunGuarded(context(), [&]() {
        return H::ToQString(H::ToFilePath(strStartDirectory)
                                .GetRelativePath(H::ToFilePath(strToDirectory),
                                                 CFilePath::RELATIVE_DIR_TO_DIR,
                                                 bReturnDotInsteadEmpty));
    });
}

QStringList CFileToolsPrototype::ExtractZipFile(const QString& strZipFile,
                                                const QString& strExtractDirectory)
{
    return H::RunGuarded(context(), [&]() {
        std::list<CFilePath> extracted;
        CZipManipulator::ExtractZipArchive(H::ToFilePath(strZipFile),
                                           H::ToFilePath(strExtractDirectory), &extracted, true);
        return QtExt::ConvertToQStringList(extracted);
    });
}

QString CFileToolsPrototype::ConvertPathToUniversalFormat(const QString& strPath)
{
    return H::RunGuarded(context(), [&]() {
        String::CSmartString<wchar_t> text = H::ToWide(strPath);
        // Works on the plain text, not on a CFilePath, so nothing but the separators changes:
        // a\b\..\c becomes a/b/../c, its dots kept.
        text.Replace(L"\\", L"/");
        return H::ToQString(text);
    });
}

bool CFileToolsPrototype::CompareFiles(const QString& strFile1, const QString& strFile2)
{
    return H::RunGuarded(context(), [&]() {
        return CFileHelper::CompareFiles(H::ToFilePath(strFile1), H::ToFilePath(strFile2));
    });
}

bool CFileToolsPrototype::ExistsFile(const QString& strFile)
{
    return H::RunGuarded(context(),
                         [&]() { return CFileHelper::FileExists(H::ToFilePath(strFile)); });
}

namespace
{

// Throws instead of returning an invalid pattern, because Qt lets an invalid pattern match
// nothing: a mistyped "(abc" would otherwise look like a file without the text.
QRegularExpression CheckedPattern(const QString& strRegEx)
{
    const QRegularExpression pattern(strRegEx);
    if (!pattern.isValid())
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid regular expression [%ts]: %ts",
                     CQtScriptHelper::ToWide(strRegEx).c_str(),
                     CQtScriptHelper::ToWide(pattern.errorString()).c_str()));
    return pattern;
}

bool Matches(const QRegularExpression& pattern, const String::CSmartString<char>& bytes)
{
    // The length is passed along, so a zero byte inside the file doesn't end the text early. Bytes
    // that aren't UTF-8 turn into replacement characters, as may happen to the last character when
    // a limited read cuts it in half.
    const QString text =
        bytes.IsNull() ? QString() : QString::fromUtf8(bytes.c_str(), bytes.GetLength());
    return pattern.match(text).hasMatch();
}

} // namespace

bool CFileToolsPrototype::FileStartContains(const QString& strFile, const QString& strRegEx,
                                            int nBytes)
{
    return H::RunGuarded(context(), [&]() {
        // Compiles only when the pattern's text differs from the last one, so a look over 1000
        // files with one pattern compiles it once. CheckedPattern throws before the assignment, so
        // a malformed pattern leaves the earlier one in place.
        if (m_startPattern.pattern() != strRegEx || !m_startPattern.isValid())
            m_startPattern = CheckedPattern(strRegEx);
        // Comes after the pattern check, so a malformed pattern is reported even when no bytes are
        // asked for.
        if (nBytes <= 0)
            return false;
        // A missing file reads as no bytes.
        String::CSmartString<char> bytes;
        // Only the read stands inside the try: its failure means "no match" here, while a pattern
        // error raised above still leaves the body.
        try {
            bytes = CFileHelper::ReadFileToBuffer(H::ToFilePath(strFile), nBytes);
        } catch (const Quenta::exception&) {
            return false;
        }
        return Matches(m_startPattern, bytes);
    });
}

bool CFileToolsPrototype::FileContains(const QString& strFile, const QString& strRegEx)
{
    return H::RunGuarded(context(), [&]() {
        // Checked before the file is touched, so a malformed pattern is reported ahead of a
        // missing file.
        const QRegularExpression pattern = CheckedPattern(strRegEx);
        const CFilePath path = H::ToFilePath(strFile);
        // The reader answers nothing for a missing file; that is no file without the pattern.
        if (!CFileHelper::FileExists(path))
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Can't read file [%ts]: there is no such file", path.c_str()));
        return Matches(pattern, CFileHelper::ReadFileToBuffer(path));
    });
}

} // namespace QtScript
} // namespace Quenta
