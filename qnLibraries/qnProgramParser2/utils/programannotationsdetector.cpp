#include <qnLibraries/qnProgramParser2/utils/programannotationsdetector.h>

#include <qnLibraries/qnProgramParser2/namespaces/astnamespacemanager.h>
#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/iparsernotifier.h>
#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/parserfragmentnames.h>
#include <qnLibraries/qnProgramParser2/parsers/context/phpparsercontext.h>
#include <qnLibraries/qnProgramParser2/parsers/php/parserphp.h>
#include <qnLibraries/qnProgramParser2/parsers/php/phpparsefailure.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/file/memorymappedfile.h>
#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnParalelExecution/workers.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/utf8repair.h>
#include <qnCore/qnSystem/heapmemorymanager.h>

#include <boost/exception/diagnostic_information.hpp>

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ProgramParser2
{

namespace
{

typedef String::CSmartString<wchar_t> Text;

// Carries the answer out of the scanner; thrown only by Notify, caught only by ScanFile.
struct detector_result_exception : std::exception {
    explicit detector_result_exception(bool bResult) : result(bResult) {}
    const char* what() const noexcept override { return "detector_result_exception"; }
    bool result;
};

// The trimmed, non-empty parts of a comma list.
template <class Function> void ForEachPart(const Text& list, Function function)
{
    if (list.IsNullOrEmpty())
        return;
    const std::wstring text(list.c_str(), static_cast<std::size_t>(list.GetLength()));
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(L',', start);
        if (end == std::wstring::npos)
            end = text.size();
        Text part(text.substr(start, end - start).c_str());
        part.Trim();
        if (!part.IsNullOrEmpty())
            function(part);
        start = end + 1;
    }
}

Text ToWide(const std::string& utf8)
{
    return Text(Quenta::PathEncoding::FromUtf8(utf8).c_str());
}

// The whole of a regular file as ScanFile would map it, read instead: unmapping a file makes the
// kernel stop every other thread of the process to flush its view, so workers that scan many
// files read them. False for anything unusual, which ScanFile then meets as it always did.
bool ReadRegularFile(const Quenta::CFilePath& path, String::CSmartString<char>& bytes)
{
    const long kLargest = 64L * 1024 * 1024;
    Quenta::CFilePath name;
    name.SetPath(path.c_str(), false);
    const std::string native = name.GetNativePath(false);
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool bRead = false;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kLargest) {
        const long size = static_cast<long>(st.st_size);
        std::string data(static_cast<std::size_t>(size), '\0');
        long done = 0;
        while (done < size) {
            const ssize_t got = ::read(fd, &data[static_cast<std::size_t>(done)],
                                       static_cast<std::size_t>(size - done));
            if (got <= 0)
                break;
            done += static_cast<long>(got);
        }
        if (done == size) {
            bytes = String::CSmartString<char>(data.c_str(), static_cast<int>(size));
            bRead = true;
        }
    }
    ::close(fd);
    return bRead;
}

} // namespace

class CProgramAnnotationsDetector::CProgramAnnotationsDetectorImpl : public IParserNotifier
{
public:
    void Notify(const stParserFragmentInfo& fragment) override;

    // The scan's view: the registered defaults plus what the current file declares.
    CAstNamespaceManager namespaceManager;
    // Only what scripts registered; every scan starts from it.
    CAstNamespaceManager registeredNamespaces;
    std::set<Text> searchedAnnotations;
    std::set<std::string> stopMarks;
    std::int32_t nMaximumScanLength = 1024;
    std::int32_t nScannedLength = 0;
};

void CProgramAnnotationsDetector::CProgramAnnotationsDetectorImpl::Notify(
    const stParserFragmentInfo& fragment)
{
    namespace Names = ParserFragmentNames;
    const String::CSmartString<char>& value2 = fragment.strContent.GetNarrow();
    if (!value2.IsNull()) {
        const long long total = static_cast<long long>(nScannedLength) + value2.GetLength();
        nScannedLength = total > std::numeric_limits<std::int32_t>::max()
                             ? std::numeric_limits<std::int32_t>::max()
                             : static_cast<std::int32_t>(total);
    }

    const String::CSmartString<char>& kind = fragment.strKind;
    if (kind == Names::kNamespaceAlias) {
        namespaceManager.AddNamespaceAliases(fragment.GetParam(1, true), fragment.GetParam(2, true),
                                             Text(L","));
    } else if (kind == Names::kNamespaceCurrent) {
        namespaceManager.SetCurrentNamespace(fragment.GetParam(1, true));
    } else if (kind == Names::kAnnotation &&
               fragment.nHierarchyAction == stParserFragmentInfo::HierarchyOpen) {
        const Text fullName = namespaceManager.ResolveFullName(fragment.strWholeText.GetWide());
        if (searchedAnnotations.count(fullName) != 0)
            throw detector_result_exception(true);
    }

    if (stopMarks.count(std::string(kind.c_str(), static_cast<std::size_t>(kind.GetLength()))) != 0)
        throw detector_result_exception(false);
    if (nScannedLength > nMaximumScanLength)
        throw detector_result_exception(false);
}

CProgramAnnotationsDetector::CProgramAnnotationsDetector()
    : m_pImpl(new CProgramAnnotationsDetectorImpl)
{
}

CProgramAnnotationsDetector::~CProgramAnnotationsDetector() = default;

void CProgramAnnotationsDetector::InsertSearchedAnnotations(const Text& annotations)
{
    ForEachPart(annotations,
                [this](const Text& part) { m_pImpl->searchedAnnotations.insert(part); });
}

void CProgramAnnotationsDetector::InsertStopMarks(const Text& stopMarks)
{
    ForEachPart(stopMarks, [this](const Text& part) {
        const String::CSmartString<char> mark = String::ConvertToNarrow(part, "UTF-8");
        m_pImpl->stopMarks.insert(
            std::string(mark.c_str(), static_cast<std::size_t>(mark.GetLength())));
    });
}

void CProgramAnnotationsDetector::SetMaximumScanLength(std::int32_t nMaximumScanLength)
{
    m_pImpl->nMaximumScanLength = nMaximumScanLength;
}

void CProgramAnnotationsDetector::RegisterDefaultNamespaceForAnnotations(const Text& ns,
                                                                         const Text& annotations,
                                                                         const Text& separators)
{
    m_pImpl->registeredNamespaces.RegisterDefaultNamespaceForAnnotations(ns, annotations,
                                                                         separators);
}

bool CProgramAnnotationsDetector::ScanFile(const Quenta::CFilePath& path)
{
    QN_TRACEW(Quenta::Debug::TraceTypeLog, L"ScanFile [%ts]\n", path.c_str());
    m_pImpl->nScannedLength = 0;
    // One file's namespace and aliases must not change the answer for the next one.
    m_pImpl->namespaceManager.CopyFrom(m_pImpl->registeredNamespaces);

    Quenta::CMemoryMappedFile file;
    Text openError;
    bool bOpened = false;
    try {
        // A folder fails here, in the size test.
        if (Quenta::CFileHelper::GetFileSize(path) == 0)
            return false;
        bOpened = file.Open(path.c_str());
    } catch (const boost::exception& e) {
        openError = ToWide(boost::diagnostic_information(e));
    } catch (const std::exception& e) {
        openError = ToWide(e.what());
    } catch (...) {
        openError = Text(L"Unknown exception");
    }
    if (!bOpened) {
        Quenta::exception failure;
        failure << Quenta::MakeErrorMessage(L"Can't scan file [%ts]. File can't be opened.",
                                            path.c_str());
        if (!openError.IsNullOrEmpty())
            failure << Quenta::errinfo_message_trace(openError);
        QN_THROW(failure);
    }
    const char* pData = file.GetCurrentData();
    const unsigned int nSize = file.GetSize();
    // Emptied between the size test and the mapping.
    if (pData == nullptr || nSize == 0)
        return false;
    const bool bResult = ScanText(path, pData, nSize);
    file.Close();
    return bResult;
}

bool CProgramAnnotationsDetector::ScanText(const Quenta::CFilePath& path, const char* pData,
                                           unsigned int nSize)
{
    // As the tree is built: a byte that is not UTF-8 reads as Latin-1.
    std::string repaired;
    if (String::RepairUtf8AsLatin1(pData, nSize, repaired)) {
        pData = repaired.data();
        nSize = static_cast<unsigned int>(repaired.size());
    }
    CPhpParserContext context(pData, pData + nSize);
    String::CSmartString<char> reason;
    Text trace;
    try {
        CParserPhp parser(m_pImpl.get());
        parser.Parse(context);
        return false;
    } catch (const detector_result_exception& answer) {
        return answer.result;
    } catch (Quenta::exception& e) {
        reason = String::ConvertToNarrow(e.GetErrorMessage(), "UTF-8");
        trace = e.GetErrorTrace();
    } catch (const std::exception& e) {
        reason = String::CSmartString<char>(e.what());
    }
    const int nLine = context.GetLineNumber();
    // The scanner stopped before the mapping it would have found: the file is one the import
    // can't use, not one without mapping.
    if (NamesSearchedAnnotation(pData, nSize)) {
        try {
            ThrowPhpParseFailure(reason, trace, nLine);
        } catch (Quenta::exception& e) {
            Quenta::AddExceptionTrace(e, L"Error when searching for annotations in PHP file %ts",
                                      path.c_str());
            e << Quenta::errinfo_file_name(path.GetPath());
            throw;
        }
    }
    QN_TRACEW(Quenta::Debug::TraceTypeLog,
              L"#WARNING: Error when searching for annotations in PHP file %ts. %ts at line %d\n",
              path.c_str(), String::ConvertToWideLenient(reason).c_str(), nLine);
    return false;
}

bool CProgramAnnotationsDetector::NamesSearchedAnnotation(const char* pData,
                                                          unsigned int nSize) const
{
    // The last part of each searched name: the file's aliases are not known past the failure.
    std::set<std::string> names;
    for (const Text& annotation : m_pImpl->searchedAnnotations) {
        const std::string full = String::ConvertToStdString(annotation);
        names.insert(full.substr(full.find_last_of('\\') + 1));
    }
    const CPhpParserContext rules;
    const char* const pEnd = pData + nSize;
    for (const char* p = pData; p < pEnd; ++p) {
        if (*p != '@')
            continue;
        const char* pName = p + 1;
        const char* pAfter = pName;
        while (pAfter < pEnd && rules.IsIdentifierChar(*pAfter)) {
            if (*pAfter == '\\')
                pName = pAfter + 1;
            ++pAfter;
        }
        if (pAfter > pName && names.count(std::string(pName, pAfter)) != 0)
            return true;
        p = pAfter - 1;
    }
    return false;
}

bool CProgramAnnotationsDetector::ScanFileRead(const Quenta::CFilePath& path)
{
    String::CSmartString<char> bytes;
    if (!ReadRegularFile(path, bytes))
        return ScanFile(path);
    QN_TRACEW(Quenta::Debug::TraceTypeLog, L"ScanFile [%ts]\n", path.c_str());
    m_pImpl->nScannedLength = 0;
    m_pImpl->namespaceManager.CopyFrom(m_pImpl->registeredNamespaces);
    if (bytes.GetLength() <= 0)
        return false;
    return ScanText(path, bytes.c_str(), static_cast<unsigned int>(bytes.GetLength()));
}

} // namespace ProgramParser2

namespace ProgramParser2
{

std::vector<CProgramAnnotationsDetector::stScan>
CProgramAnnotationsDetector::ScanFiles(const std::vector<Quenta::CFilePath>& paths,
                                       unsigned threads) const
{
    std::vector<stScan> scans(paths.size());
    if (paths.empty())
        return scans;
    const unsigned count = Quenta::WorkerCount(threads, paths.size());
    // Each worker scans with a detector of its own: a scan changes the detector's namespaces.
    std::vector<std::unique_ptr<CProgramAnnotationsDetector>> detectors(count);
    for (std::unique_ptr<CProgramAnnotationsDetector>& detector : detectors) {
        detector.reset(new CProgramAnnotationsDetector);
        detector->m_pImpl->registeredNamespaces.CopyFrom(m_pImpl->registeredNamespaces);
        detector->m_pImpl->searchedAnnotations = m_pImpl->searchedAnnotations;
        detector->m_pImpl->stopMarks = m_pImpl->stopMarks;
        detector->m_pImpl->nMaximumScanLength = m_pImpl->nMaximumScanLength;
    }
    std::atomic<std::size_t> next{0};
    auto work = [&](unsigned worker) {
        CProgramAnnotationsDetector& detector = *detectors[worker];
        for (std::size_t i = next++; i < paths.size(); i = next++) {
            stScan& scan = scans[i];
            Quenta::Debug::CTraceCapture capture;
            try {
                scan.bFound = detector.ScanFileRead(paths[i]);
            } catch (...) {
                scan.failure = std::current_exception();
            }
            scan.traces = capture.Take();
        }
    };
    Quenta::RunWorkers(count, work, [&](unsigned index) {
        const Quenta::CHeapMemoryManager::CUnpooledScope unpooled;
        work(index);
    });
    return scans;
}

} // namespace ProgramParser2
