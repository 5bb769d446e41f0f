// "FileTools": copy, delete, append, compare and test files, build and take apart paths, and
// extract zip archives from the project scripts.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtScript/QScriptable>

class QScriptEngine;

namespace Quenta
{
namespace QtScript
{

class CFileToolsPrototype : public QObject, public QScriptable
{
    Q_OBJECT

public:
    explicit CFileToolsPrototype(QObject* parent = nullptr) : QObject(parent) {}

    static void RegisterPrototype(QScriptEngine* engine);

public Q_SLOTS:
    void CopyFile(const QString& strInputFileName, const QString& strOutputFileName);
    void DeleteFile(const QString& strFileName);
    void AppendFile(const QString& strInputFileName, const QString& strAppendToFileName);
    // Joins the texts of all arguments of the call, skipping empty and "(NULL)" ones.
    QString CreateFilePath();
    bool IsAbsolutePath(const QString& strFileName);
    QString GetFileExtension(const QString& strFileName);
    QString GetPathFromFullFileName(const QString& strFileName);
    QString GetFileNameFromFullFileName(const QString& strFileName, bool bWithExtension = true);
    QString GetRelativePathDirToFile(const QString& strStartDirectory, const QString& strToFile);
    QString GetRelativePathDirToDir(const QString& strStartDirectory, const QString& strToDirectory,
                                    bool bReturnDotInsteadEmpty = false);
    QStringList ExtractZipFile(const QString& strZipFile, const QString& strExtractDirectory);
    QString ConvertPathToUniversalFormat(const QString& strPath);
    bool CompareFiles(const QString& strFile1, const QString& strFile2);
    bool ExistsFile(const QString& strFile);
    // Whether the pattern (a regular expression) matches anywhere in the file's text, read as
    // UTF-8 (a byte that is not UTF-8 matches nothing but ".").
    bool FileContains(const QString& strFile, const QString& strRegEx);
    // The same in the file's first nBytes bytes only; false for a file that is gone or can't
    // be read, as a look over many files must not stop for one.
    bool FileStartContains(const QString& strFile, const QString& strRegEx, int nBytes);

private:
    // The last pattern FileStartContains compiled: it is asked about many files in a row.
    QRegularExpression m_startPattern;
};

} // namespace QtScript
} // namespace Quenta
