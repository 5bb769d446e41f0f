// Static toolbox for files: tests, unique names, whole-file reads and writes, copy, move, delete.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {

class CAbstractFile;
class CTime;

class CFileHelper
{
public:
    enum TenmPathType
    {
        PATH_TYPE_FILE = 0,
        PATH_TYPE_DIRECTORY = 1,
        PATH_TYPE_NOT_FOUND = 2,
        PATH_TYPE_OTHER = 3
    };

    static bool FileExists(CFilePath path);
    static int GetPathType(CFilePath path);
    // 32-bit meaning: the low 32 bits, read signed.
    static long GetFileSize(CFilePath path);
    static CTime GetLastWriteTime(CFilePath path);
    static String::CSmartString<wchar_t> GetCurrentTimeFileName();
    static CFilePath BuildFilePath(CFilePath dir, String::CSmartString<wchar_t> name,
                                   const wchar_t* extension);
    static bool CompareFiles(CFilePath a, CFilePath b);
    static bool CreateEmptyFile(CFilePath path);

    static String::CSmartString<wchar_t> FindUniqueFileName(CFilePath dir, CFilePath name,
                                                            const wchar_t* extension);
    static String::CSmartString<wchar_t> FindUniqueFileNameByTime(CFilePath dir, CFilePath name,
                                                                  const wchar_t* extension);
    // These two create the file exclusively, so a name taken meanwhile is never reused.
    static String::CSmartString<wchar_t> CreateUniqueFileOrdered(CFilePath dir, CFilePath name,
                                                                 const wchar_t* extension);
    static String::CSmartString<wchar_t> CreateUniqueFile(CFilePath dir, CFilePath name,
                                                          const wchar_t* extension);
    static String::CSmartString<wchar_t> CreateTemporaryFile(const wchar_t* prefix,
                                                             const wchar_t* extension);
    // A name for a temporary file that nobody else makes, the file itself not made: in the
    // run's private folder, of a form that CreateTemporaryFile never gives. Without that folder
    // the file is made as CreateTemporaryFile makes it.
    static String::CSmartString<wchar_t> NameTemporaryFile(const wchar_t* prefix,
                                                           const wchar_t* extension);

    static String::CSmartString<wchar_t> ReadTextFile(CFilePath path, int count = -1);
    static String::CSmartString<wchar_t> ReadTextFile(CFilePath path, const char* encoding,
                                                      int count = -1);
    static String::CSmartString<wchar_t> ReadTextFileAscii(CFilePath path, int count = -1);
    static String::CSmartString<wchar_t> ReadTextFromFile(boost::shared_ptr<CAbstractFile> file);
    static String::CSmartString<wchar_t>
    ReadTextFromFileAscii(boost::shared_ptr<CAbstractFile> file);
    static String::CSmartString<char> ReadFileToBuffer(CFilePath path, int count = -1);

    // Whole-file writes go to a temporary file beside the target and replace it by rename.
    static bool WriteBufferToFile(CFilePath path, const char* data, unsigned int size);
    static bool WriteBufferToFile(CFilePath path, String::CSmartString<char> bytes);
    // Scratch data that nobody needs after a crash (the process's own temporary files): written
    // in place, neither synced nor renamed, so a failed write may leave the file cut short.
    static bool WriteScratchFile(CFilePath path, const char* data, unsigned int size);
    static bool WriteTextFile(CFilePath path, String::CSmartString<wchar_t> text);
    static bool WriteTextFileAscii(CFilePath path, String::CSmartString<wchar_t> text);
    static bool AppendBufferToFile(CFilePath path, String::CSmartString<char> bytes);
    static bool AppendTextFile(CFilePath path, String::CSmartString<wchar_t> text);
    static bool AppendFile(CFilePath src, CFilePath dst);

    static bool DeleteFileW(CFilePath path, bool bThrow);
    static bool CopyFileW(CFilePath src, CFilePath dst);
    static bool MoveFileW(CFilePath src, CFilePath dst);
    static bool RenameFile(CFilePath src, CFilePath dst);
};

} // namespace Quenta
