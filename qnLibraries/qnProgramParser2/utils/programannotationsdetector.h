#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <cstdint>
#include <memory>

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
    // for an empty or missing file and for a file that does not scan (logged). A file that
    // has a size but cannot be mapped throws.
    bool ScanFile(const Quenta::CFilePath& path);

private:
    std::unique_ptr<CProgramAnnotationsDetectorImpl> m_pImpl;
};

} // namespace ProgramParser2
