/*
 * Loads an XSLT stylesheet through libxslt and applies it to XML documents, giving new documents,
 * a string or a file. The loading overloads end in LoadFromMemory, which either parses the text or
 * leases an already parsed stylesheet from a cache. A transformation wraps the stylesheet and
 * input in a CRun, which owns the libxslt context for one application. Errors are not returned by
 * the library calls but collected per thread, so each operation clears old ones first and raises
 * new ones after the library has returned. Until a load succeeds, transformations yield an empty
 * result.
 */
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/file/abstractfile.h>
#include <qnCore/qnFileSystem/file/memorymappedfile.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlenvironment.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltextensionhelper.h>
#include <qnCore/qnXmlManipulator/xsltmanipulatorinniter.h>
#include <qnCore/qnXmlManipulator/xsltstylesheetcache.h>
#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnParalelExecution/workers.h>

#include <libxml/encoding.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quenta {

namespace {

const wchar_t kTitle[] = L"XsltManipulator";

// Name and value pairs in UTF-8, the encoding libxslt works in.
typedef std::vector<std::pair<std::string, std::string>> TNarrowParameters;

// Goes through a map, so the pairs come out ordered by the bytes of the UTF-8 name, and of names
// that convert to the same bytes the value met last stays.
TNarrowParameters ToNarrow(const CXsltManipulator::TParameters& parameters)
{
    std::map<std::string, std::string> sorted;
    for (const auto& item : parameters) {
        const String::CSmartString<char> name = String::ConvertToNarrow(item.first, "UTF-8");
        const String::CSmartString<char> value = String::ConvertToNarrow(item.second, "UTF-8");
        sorted[std::string(name.c_str(), name.GetLength())] =
            std::string(value.c_str(), value.GetLength());
    }
    return TNarrowParameters(sorted.begin(), sorted.end());
}

// Reads through document() may only reach the archive.
int AllowArchiveOnly(xsltSecurityPrefsPtr, xsltTransformContextPtr context, const char* value)
{
    if (value && std::strncmp(value, "gfs://", 6) == 0)
        return 1;
    xsltTransformError(context, nullptr, nullptr, "Access to [%s] is forbidden\n",
                       value ? value : "");
    return 0;
}

// Returning 0 denies the access. The message matters as well: it goes to the error function set on
// the context, and collected text makes CRun fail the transformation.
int ForbidWithMessage(xsltSecurityPrefsPtr, xsltTransformContextPtr context, const char* value)
{
    xsltTransformError(context, nullptr, nullptr, "Access to [%s] is forbidden\n",
                       value ? value : "");
    return 0;
}

// The caller owns the result. It has to outlive the context it is attached to, which is why CRun
// frees it second.
xsltSecurityPrefsPtr CreateRestrictedPrefs()
{
    xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
    if (!prefs)
        return nullptr;
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, ForbidWithMessage);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, ForbidWithMessage);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, ForbidWithMessage);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_FILE, ForbidWithMessage);
    // libxslt treats every URL with a scheme other than file as network, "gfs://" included.
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, AllowArchiveOnly);
    return prefs;
}

// Throws the recorded failure with a fixed priority: an exception from a callback goes before the
// XML error, which is looked at just when no callback failed.
void RaiseRecordedErrors()
{
    if (CXsltExtensionHelper::HasCallbackException()) {
        // The library's own report of the failed callback is a consequence, not the cause.
        CXmlEnvironment::Instance().ClearPendingException();
        CXsltExtensionHelper::RaiseCallbackException();
    }
    CXmlManipulator::RaisePendingXmlError();
}

} // namespace

// A new object holds no stylesheet, applies the access restrictions and does not use the cache.
CXsltManipulator::CXsltManipulator()
    : m_pStylesheet(nullptr), m_bRestricted(true), m_bShared(false), m_bLeased(false)
{
    CXsltManipulatorInniter::Instance();
}

CXsltManipulator::~CXsltManipulator()
{
    FreeStylesheet();
}

// A leased stylesheet belongs to the cache and may be in use elsewhere, so it is handed back
// rather than freed. Clearing the pointer and the flag makes a second call harmless and lets the
// next load start as an owner.
void CXsltManipulator::FreeStylesheet()
{
    if (m_pStylesheet) {
        if (m_bLeased)
            CXsltStylesheetCache::Instance().Release(m_pStylesheet);
        else
            xsltFreeStylesheet(m_pStylesheet);
        m_pStylesheet = nullptr;
        m_bLeased = false;
    }
}

// Drops the current stylesheet before anything else, so after a failed load the object is empty
// instead of holding the previous one. With sharing on, a cache hit returns without parsing.
bool CXsltManipulator::LoadFromMemory(const char* data, unsigned int size, const wchar_t* name)
{
    FreeStylesheet();
    CXsltManipulatorInniter::Instance();
    std::string key;
    if (m_bShared) {
        // The name goes into the key along with the bytes, so the same text loaded under two names
        // asks the cache with different input.
        const std::string text = name ? PathEncoding::ToUtf8(std::wstring(name)) : std::string();
        key = CXsltStylesheetCache::MakeKey(data, data ? size : 0, text);
        m_pStylesheet = CXsltStylesheetCache::Instance().Acquire(key);
        if (m_pStylesheet) {
            m_bLeased = true;
            return true;
        }
    }
    const CXmlEnvironment::CErrorScope errors;
    CXsltExtensionHelper::ClearCallbackException();
    CXmlManipulator document;
    if (!document.LoadFromMemory(data, static_cast<int>(size), name ? name : L""))
        return false;
    xsltStylesheetPtr stylesheet = xsltParseStylesheetDoc(document.GetDocument());
    // Checked even when a stylesheet came back, because libxslt can return one although errors
    // were reported during parsing.
    if (CXsltExtensionHelper::HasCallbackException() || CXmlManipulator::HasPendingXmlError()) {
        if (stylesheet) {
            // The stylesheet owns the document now; free it exactly once, with the stylesheet.
            document.DetachDocument();
            xsltFreeStylesheet(stylesheet);
        }
        RaiseRecordedErrors();
    }
    if (!stylesheet)
        CXmlManipulator::ThrowXmlErrorException(
            kTitle, L"Parsing stylesheet document failed, xsltParseStylesheetDoc returns NULL\n",
            nullptr);
    // From here the stylesheet owns the document, since xsltFreeStylesheet frees it too. Without
    // the detach, the local manipulator would free it on return and leave the stylesheet pointing
    // at released nodes.
    document.DetachDocument();
    m_pStylesheet = stylesheet;
    // Adopt decides who frees the stylesheet. When it answers false, or sharing is off, this
    // object stays the owner and FreeStylesheet frees it directly.
    m_bLeased = m_bShared && CXsltStylesheetCache::Instance().Adopt(key, stylesheet);
    return true;
}

bool CXsltManipulator::LoadFromFile(const wchar_t* path)
{
    // Done ahead of the existence check, so a missing file also leaves the object without its
    // earlier stylesheet.
    FreeStylesheet();
    const CFilePath file(path);
    // A missing file fails like any other unloadable stylesheet, as the framework's exception.
    if (!CFileHelper::FileExists(file))
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Error loading XSLT file [%ts], file not found", path ? path : L"(NULL)"));
    // An empty file cannot be mapped; it is no stylesheet either.
    if (CFileHelper::FileExists(file) && CFileHelper::GetFileSize(file) == 0)
        return LoadFromMemory("", 0, path);
    CMemoryMappedFile mapping;
    mapping.Open(path, CAbstractFile::FILE_MODE_READ, 0);
    // The stylesheet is parsed straight from the mapped bytes, so the mapping has to stay open
    // until this returns.
    const bool result = LoadFromMemory(mapping.GetCurrentData(), mapping.GetSize(), path);
    mapping.Close();
    return result;
}

bool CXsltManipulator::LoadFromFile(CAbstractFile& file, const wchar_t* name)
{
    if (!file.IsOpen()) {
        FreeStylesheet();
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     "Can't load XsltManipulator from not opened AbstractFile"));
    }
    const char* data = nullptr;
    // The count actually read is passed on, not the file size. When nothing was read, the pointer
    // is replaced by an empty text so that it is not used.
    const unsigned int count = file.ReadDirect(data, file.GetSize());
    return LoadFromMemory(count > 0 ? data : "", count, name);
}

bool CXsltManipulator::LoadFromFile(boost::shared_ptr<CAbstractFile> file, const wchar_t* name)
{
    if (!file) {
        FreeStylesheet();
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     "Can't load XsltManipulator from not opened AbstractFile"));
    }
    return LoadFromFile(*file, name);
}

bool CXsltManipulator::LoadFromString(String::CSmartString<wchar_t> text, const wchar_t* name)
{
    return LoadFromString(String::ConvertToNarrow(text, "UTF-8"), name);
}

bool CXsltManipulator::LoadFromString(String::CSmartString<char> text, const wchar_t* name)
{
    return LoadFromMemory(text.c_str(), static_cast<unsigned int>(text.GetLength()), name);
}

// One run of the stylesheet: its context is made on the thread that makes the run, since making
// one orders the input's elements (a write to the input, as generate-id() is when applied), and it
// may be applied on another thread. Applying records the library's messages on the applying thread.
class CXsltManipulator::CRun
{
public:
    // With bOrdered the input's elements are numbered in document order already: making a
    // context numbers them again in a walk of the whole input, which then sees no top level.
    CRun(xsltStylesheetPtr stylesheet, xmlDocPtr input, bool bRestricted,
         const TNarrowParameters& expressions, const TNarrowParameters& strings,
         bool bOrdered = false)
        : m_pStylesheet(stylesheet), m_pInput(input), m_expressions(expressions)
    {
        {
            // Hiding the children makes the input look empty to the numbering walk, which keeps
            // the numbers already assigned. Both pointers are put back before the result is
            // checked, so a failed allocation leaves the tree whole too. The input must not be
            // read by another thread in between.
            xmlNode* const children = input->children;
            xmlNode* const last = input->last;
            if (bOrdered)
                input->children = input->last = nullptr;
            m_pContext = xsltNewTransformContext(stylesheet, input);
            input->children = children;
            input->last = last;
        }
        if (!m_pContext)
            CXmlManipulator::ThrowXmlErrorException(kTitle, L"Failed to allocate XSLT context\n",
                                                    nullptr);
        // Routes this context's messages to the per-thread collector, where RaiseRecorded finds
        // them after the run.
        xsltSetTransformErrorFunc(m_pContext, nullptr, &CXmlEnvironment::CollectGenericError);
        xsltSetCtxtParseOptions(m_pContext,
                                CXsltManipulatorInniter::SafeParseOptions(XSLT_PARSE_OPTIONS));
        m_pPrefs = bRestricted ? CreateRestrictedPrefs() : nullptr;
        if (m_pPrefs)
            xsltSetCtxtSecurityPrefs(m_pPrefs, m_pContext);
        // libxslt expects one flat array of alternating names and values ending in a null pointer:
        // part=0 and parts=3 become "part", "0", "parts", "3", null.
        for (const auto& item : m_expressions) {
            m_array.push_back(item.first.c_str());
            m_array.push_back(item.second.c_str());
        }
        m_array.push_back(nullptr);
        // String parameters are set on the context as literal text, while the array's values are
        // evaluated as XPath. The value x is the text "x" here, but as an expression it selects
        // child elements named x.
        for (const auto& item : strings)
            xsltQuoteOneUserParam(m_pContext, BAD_CAST item.first.c_str(),
                                  BAD_CAST item.second.c_str());
    }
    ~CRun() { Release(); }
    CRun(const CRun&) = delete;
    CRun& operator=(const CRun&) = delete;

    // Whether applying would strip white space from the input.
    bool StripsInput() const { return xsltNeedElemSpaceHandling(m_pContext) != 0; }

    // The result; what the library recorded on this thread fails it.
    xmlDocPtr Apply()
    {
        xmlDocPtr result = xsltApplyStylesheetUser(m_pStylesheet, m_pInput, m_array.data(),
                                                   nullptr, nullptr, m_pContext);
        // The context goes before errors are raised, so a throw leaves nothing behind. It also
        // means that a run can be applied just once: afterwards it has neither context nor access
        // preferences.
        Release();
        RaiseRecorded(result);
        return result;
    }

    // Raises what the library recorded on this thread, freeing the result first.
    static void RaiseRecorded(xmlDocPtr result)
    {
        if (CXsltExtensionHelper::HasCallbackException() || CXmlManipulator::HasPendingXmlError()) {
            if (result)
                xmlFreeDoc(result);
            RaiseRecordedErrors();
        }
        // Catches messages that were reported as plain text without becoming a pending error. Any
        // such text fails the run, even if a result document was produced.
        CXmlEnvironment& environment = CXmlEnvironment::Instance();
        const String::CSmartString<wchar_t> messages = environment.TakeErrorText();
        if (!messages.IsNull() && !messages.IsEmpty()) {
            if (result)
                xmlFreeDoc(result);
            // Put the messages back so that they travel with the error.
            environment.AppendErrorText(messages);
            CXmlManipulator::ThrowXmlErrorException(kTitle, L"Error during xsltApplyStylesheetUser.",
                                                    nullptr);
        }
    }

private:
    // The context refers to the preferences, so it is freed first. Nulling both pointers lets the
    // destructor repeat the call after Apply.
    void Release()
    {
        if (m_pContext)
            xsltFreeTransformContext(m_pContext);
        m_pContext = nullptr;
        if (m_pPrefs)
            xsltFreeSecurityPrefs(m_pPrefs);
        m_pPrefs = nullptr;
    }

    xsltStylesheetPtr m_pStylesheet;
    xmlDocPtr m_pInput;
    xsltTransformContextPtr m_pContext = nullptr;
    xsltSecurityPrefsPtr m_pPrefs = nullptr;
    // Owns the characters that m_array points to. It is const and the class cannot be copied, so
    // those pointers hold for the life of the run.
    const TNarrowParameters m_expressions;
    std::vector<const char*> m_array;
};

// Returns a document the caller must free, or null when no stylesheet is loaded or the input is
// empty. Failures during the run are thrown.
xmlDocPtr CXsltManipulator::ApplyStylesheet(CXmlManipulator& input, const TParameters& parameters,
                                            const TParameters& stringParameters)
{
    if (!m_pStylesheet || !input.GetDocument())
        return nullptr;
    // Only this transformation's messages may fail it.
    CXmlEnvironment::Instance();
    const CXmlEnvironment::CErrorScope errors;
    CXsltExtensionHelper::ClearCallbackException();
    CRun run(m_pStylesheet, input.GetDocument(), m_bRestricted, ToNarrow(parameters),
             ToNarrow(stringParameters));
    return run.Apply();
}

// Applies the same stylesheet to the same input once per part and returns the results in part
// order. The stylesheet is expected to use the parameters part and parts to choose its share of
// the work. With no stylesheet, no input document or zero parts the vector is empty.
std::vector<boost::shared_ptr<CXmlManipulator>> CXsltManipulator::TransformInParts(
    CXmlManipulator& input, unsigned parts, const TParameters& parameters,
    const TParameters& stringParameters)
{
    std::vector<boost::shared_ptr<CXmlManipulator>> results;
    if (!m_pStylesheet || !input.GetDocument() || parts == 0)
        return results;
    CXmlEnvironment::Instance();
    const CXmlEnvironment::CErrorScope errors;
    CXsltExtensionHelper::ClearCallbackException();
    const TNarrowParameters strings = ToNarrow(stringParameters);
    // Every context is made here, before any run starts: making one writes to the input. The
    // parts share the numbering of the input's elements, made once and side by side.
    input.OrderElements();
    std::vector<std::unique_ptr<CRun>> runs;
    for (unsigned part = 0; part < parts; ++part) {
        TParameters own = parameters;
        // Parts count from zero: with parts = 3 the runs see part 0, 1 and 2. These overwrite
        // parameters of the same names passed by the caller.
        own[L"part"] = String::CSmartString<wchar_t>(std::to_wstring(part).c_str());
        own[L"parts"] = String::CSmartString<wchar_t>(std::to_wstring(parts).c_str());
        runs.push_back(std::make_unique<CRun>(m_pStylesheet, input.GetDocument(), m_bRestricted,
                                              ToNarrow(own), strings, true));
    }
    // Messages from making the contexts were recorded on this thread, so they are raised before
    // any run starts instead of being blamed on a part.
    CRun::RaiseRecorded(nullptr);

    std::vector<xmlDocPtr> documents(parts, nullptr);
    // One slot per part, sized beforehand. A part writes just its own slot, so the workers need no
    // lock.
    std::vector<std::exception_ptr> failures(parts);
    auto apply = [&](unsigned part) {
        try {
            documents[part] = runs[part]->Apply();
        } catch (...) {
            // An exception leaving a worker thread would end the program, so it is kept and
            // rethrown on the calling thread. The other parts still run to their end.
            failures[part] = std::current_exception();
        }
    };
    // Stripping white space changes the shared input tree, so the parts then run one after another
    // on this thread. Asking the first run is enough, since all share the stylesheet and input.
    if (runs.front()->StripsInput()) {
        for (unsigned part = 0; part < parts; ++part)
            apply(part);
    } else {
        // Each increment hands out a part number once, so a worker that finishes early takes the
        // next: with two workers and three parts, whoever is done first takes part 2.
        std::atomic<unsigned> next{0};
        auto work = [&](unsigned) {
            for (unsigned part = next++; part < parts; part = next++)
                apply(part);
        };
        // A thread of its own records the library's messages apart from this one's.
        RunWorkers(WorkerCount(0, parts), work, [&](unsigned worker) {
            CXmlEnvironment::Instance();
            const CXmlEnvironment::CErrorScope own;
            CXsltExtensionHelper::ClearCallbackException();
            work(worker);
        });
    }
    runs.clear();
    // The failure of the lowest part number wins, whichever happened first. If parts 1 and 3 of
    // four fail, the documents of 0 and 2 are freed and the exception of part 1 is rethrown.
    for (unsigned part = 0; part < parts; ++part) {
        if (failures[part]) {
            for (xmlDocPtr document : documents) {
                if (document)
                    xmlFreeDoc(document);
            }
            std::rethrow_exception(failures[part]);
        }
    }
    for (xmlDocPtr document : documents)
        results.push_back(document ? boost::shared_ptr<CXmlManipulator>(new CXmlManipulator(document))
                                   : boost::shared_ptr<CXmlManipulator>());
    return results;
}

// The returned manipulator takes over the result document. A null pointer means there was nothing
// to apply or no result.
boost::shared_ptr<CXmlManipulator> CXsltManipulator::Transform(CXmlManipulator& input,
                                                               const TParameters& parameters,
                                                               const TParameters& stringParameters)
{
    xmlDocPtr result = ApplyStylesheet(input, parameters, stringParameters);
    if (!result)
        return boost::shared_ptr<CXmlManipulator>();
    return boost::shared_ptr<CXmlManipulator>(new CXmlManipulator(result));
}

// Gives a null string, not an empty one, when there is no result, the result has no nodes or
// serialising yields no text.
String::CSmartString<char> CXsltManipulator::TransformToString(CXmlManipulator& input,
                                                               const TParameters& parameters,
                                                               const TParameters& stringParameters)
{
    xmlDocPtr result = ApplyStylesheet(input, parameters, stringParameters);
    if (!result || !result->children) {
        if (result)
            xmlFreeDoc(result);
        return String::CSmartString<char>(static_cast<const char*>(nullptr));
    }
    xmlChar* text = nullptr;
    int length = 0;
    // Saving through the stylesheet, not plainly as XML, applies its xsl:output settings such as
    // method and encoding.
    xsltSaveResultToString(&text, &length, result, m_pStylesheet);
    xmlFreeDoc(result);
    if (!text)
        return String::CSmartString<char>(static_cast<const char*>(nullptr));
    String::CSmartString<char> output(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return output;
}

bool CXsltManipulator::TransformToFile(const wchar_t* outputPath, CXmlManipulator& input,
                                       const TParameters& parameters,
                                       const TParameters& stringParameters)
{
    xmlDocPtr result = ApplyStylesheet(input, parameters, stringParameters);
    if (!result)
        return false;
    // A result without nodes counts as success, but the target file is neither created nor
    // changed.
    if (!result->children) {
        xmlFreeDoc(result);
        return true;
    }
    // Serialised in memory first and written through a temporary file, so a failure at any
    // point leaves the target as it was.
    const xmlChar* encoding = nullptr;
    // Looks through the imported stylesheets as well, so an encoding declared only in an import is
    // still found.
    XSLT_GET_IMPORT_PTR(encoding, m_pStylesheet, encoding)
    xmlCharEncodingHandlerPtr encoder = nullptr;
    if (encoding) {
        encoder = xmlFindCharEncodingHandler(reinterpret_cast<const char*>(encoding));
        // libxml2 keeps its trees in UTF-8, so that output needs no conversion and the buffer can
        // do without an encoder.
        if (encoder && xmlStrEqual(BAD_CAST encoder->name, BAD_CAST "UTF-8"))
            encoder = nullptr;
    }
    xmlOutputBufferPtr buffer = xmlAllocOutputBuffer(encoder);
    if (!buffer) {
        xmlFreeDoc(result);
        CXmlManipulator::ThrowXmlErrorException(kTitle, L"Failed to allocate the output buffer\n",
                                                nullptr);
    }
    const bool serialised = xsltSaveResultTo(buffer, result, m_pStylesheet) >= 0;
    xmlFreeDoc(result);
    // With an encoder the converted bytes collect in conv, and buffer holds the UTF-8 text before
    // conversion. For ISO-8859-1 output the file must therefore be filled from conv.
    xmlBufPtr content = buffer->conv ? buffer->conv : buffer->buffer;
    const bool failed = !serialised || buffer->error != 0;
    const xmlChar* data = xmlBufContent(content);
    // The bytes are copied out, and the error state is read above, before the close, which frees
    // both buffers.
    const std::string bytes = data ? std::string(reinterpret_cast<const char*>(data), xmlBufUse(content))
                                   : std::string();
    xmlOutputBufferClose(buffer);
    if (failed)
        CXmlManipulator::ThrowXmlErrorException(kTitle, L"Failed to serialise the transformation result\n",
                                                nullptr);
    return CFileHelper::WriteBufferToFile(CFilePath(outputPath), bytes.data(),
                                          static_cast<unsigned int>(bytes.size()));
}

String::CSmartString<char> CXsltManipulator::GetLibraryVersion()
{
    // This is the version string of the libxslt library the program runs with, not that of the
    // headers it was built against.
    return String::CSmartString<char>(xsltEngineVersion);
}

} // namespace Quenta
