#pragma once

#include <qnCore/qnCommon/tracecapture.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace ProgramParser2
{

// Tells, without building a tree, whether a PHP file carries one of the searched annotations:
// runs the PHP scanner over the mapped file, resolves annotation names through the file's
// namespace and aliases and stops at the first answer.
class CProgramAnnotationsDetector
{
public:
    class CProgramAnnotationsDetectorImpl;

    CProgramAnnotationsDetector();
    CProgramAnnotationsDetector(const CProgramAnnotationsDetector&) = delete;
    CProgramAnnotationsDetector& operator=(const CProgramAnnotationsDetector&) = delete;
    ~CProgramAnnotationsDetector();

    // Full annotation names, separated by ","; the sets only grow.
    void InsertSearchedAnnotations(const String::CSmartString<wchar_t>& annotations);
    // Fragment kinds ("class", "function", ...) at which a scan gives up, separated by ",".
    void InsertStopMarks(const String::CSmartString<wchar_t>& stopMarks);
    void SetMaximumScanLength(std::int32_t nMaximumScanLength);
    // Kept for every later scan, unlike a file's own namespace and aliases.
    void RegisterDefaultNamespaceForAnnotations(const String::CSmartString<wchar_t>& ns,
                                                const String::CSmartString<wchar_t>& annotations,
                                                const String::CSmartString<wchar_t>& separators);

    // True at the first searched annotation; false at a stop mark, past the maximum length,
    // for an empty or missing file and for a file that does not scan (logged) unless it names
    // a searched annotation: that one throws the scanner's reason and line, as does a file
    // that has a size but cannot be mapped.
    bool ScanFile(const Quenta::CFilePath& path);

    // One file's answer of ScanFiles: what ScanFile gave, or what it threw, with what it traced.
    struct stScan
    {
        bool bFound = false;
        std::exception_ptr failure;
        Quenta::Debug::CTraceCapture::CTraces traces;
    };

    // ScanFile of every path, each with these settings as a fresh scan has them, on a few worker
    // threads (threads 0: min(hardware threads, 8)); the answers in input order.
    std::vector<stScan> ScanFiles(const std::vector<Quenta::CFilePath>& paths,
                                  unsigned threads = 0) const;

private:
    // ScanFile of a file read whole instead of mapped; what can't be read so goes to ScanFile.
    bool ScanFileRead(const Quenta::CFilePath& path);
    bool ScanText(const Quenta::CFilePath& path, const char* pData, unsigned int nSize);
    // Whether "@" and a name ending in the last part of a searched annotation occur in the text.
    bool NamesSearchedAnnotation(const char* pData, unsigned int nSize) const;

    std::unique_ptr<CProgramAnnotationsDetectorImpl> m_pImpl;
};

} // namespace ProgramParser2
