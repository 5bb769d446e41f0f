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

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace Quenta {

namespace {

const wchar_t kTitle[] = L"XsltManipulator";

typedef std::vector<std::pair<std::string, std::string>> TNarrowParameters;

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

int ForbidWithMessage(xsltSecurityPrefsPtr, xsltTransformContextPtr context, const char* value)
{
    xsltTransformError(context, nullptr, nullptr, "Access to [%s] is forbidden\n",
                       value ? value : "");
    return 0;
}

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

CXsltManipulator::CXsltManipulator()
    : m_pStylesheet(nullptr), m_bRestricted(true), m_bShared(false), m_bLeased(false)
{
    CXsltManipulatorInniter::Instance();
}

CXsltManipulator::~CXsltManipulator()
{
    FreeStylesheet();
}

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

bool CXsltManipulator::LoadFromMemory(const char* data, unsigned int size, const wchar_t* name)
{
    FreeStylesheet();
    CXsltManipulatorInniter::Instance();
    std::string key;
    if (m_bShared) {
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
    document.DetachDocument();
    m_pStylesheet = stylesheet;
    m_bLeased = m_bShared && CXsltStylesheetCache::Instance().Adopt(key, stylesheet);
    return true;
}

bool CXsltManipulator::LoadFromFile(const wchar_t* path)
{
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

xmlDocPtr CXsltManipulator::ApplyStylesheet(CXmlManipulator& input, const TParameters& parameters,
                                            const TParameters& stringParameters)
{
    if (!m_pStylesheet || !input.GetDocument())
        return nullptr;
    // Only this transformation's messages may fail it.
    CXmlEnvironment& environment = CXmlEnvironment::Instance();
    const CXmlEnvironment::CErrorScope errors;
    CXsltExtensionHelper::ClearCallbackException();

    xsltTransformContextPtr context = xsltNewTransformContext(m_pStylesheet, input.GetDocument());
    if (!context)
        CXmlManipulator::ThrowXmlErrorException(kTitle, L"Failed to allocate XSLT context\n",
                                                nullptr);
    xsltSetTransformErrorFunc(context, nullptr, &CXmlEnvironment::CollectGenericError);
    xsltSetCtxtParseOptions(context, CXsltManipulatorInniter::SafeParseOptions(XSLT_PARSE_OPTIONS));
    xsltSecurityPrefsPtr prefs = m_bRestricted ? CreateRestrictedPrefs() : nullptr;
    if (prefs)
        xsltSetCtxtSecurityPrefs(prefs, context);

    const TNarrowParameters expressions = ToNarrow(parameters);
    std::vector<const char*> array;
    for (const auto& item : expressions) {
        array.push_back(item.first.c_str());
        array.push_back(item.second.c_str());
    }
    array.push_back(nullptr);
    for (const auto& item : ToNarrow(stringParameters))
        xsltQuoteOneUserParam(context, BAD_CAST item.first.c_str(), BAD_CAST item.second.c_str());

    xmlDocPtr result =
        xsltApplyStylesheetUser(m_pStylesheet, input.GetDocument(), array.data(), nullptr, nullptr,
                                context);
    xsltFreeTransformContext(context);
    if (prefs)
        xsltFreeSecurityPrefs(prefs);

    if (CXsltExtensionHelper::HasCallbackException() || CXmlManipulator::HasPendingXmlError()) {
        if (result)
            xmlFreeDoc(result);
        RaiseRecordedErrors();
    }
    const String::CSmartString<wchar_t> messages = environment.TakeErrorText();
    if (!messages.IsNull() && !messages.IsEmpty()) {
        if (result)
            xmlFreeDoc(result);
        // Put the messages back so that they travel with the error.
        environment.AppendErrorText(messages);
        CXmlManipulator::ThrowXmlErrorException(kTitle, L"Error during xsltApplyStylesheetUser.",
                                                nullptr);
    }
    return result;
}

boost::shared_ptr<CXmlManipulator> CXsltManipulator::Transform(CXmlManipulator& input,
                                                               const TParameters& parameters,
                                                               const TParameters& stringParameters)
{
    xmlDocPtr result = ApplyStylesheet(input, parameters, stringParameters);
    if (!result)
        return boost::shared_ptr<CXmlManipulator>();
    return boost::shared_ptr<CXmlManipulator>(new CXmlManipulator(result));
}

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
    if (!result->children) {
        xmlFreeDoc(result);
        return true;
    }
    // Serialised in memory first and written through a temporary file, so a failure at any
    // point leaves the target as it was.
    const xmlChar* encoding = nullptr;
    XSLT_GET_IMPORT_PTR(encoding, m_pStylesheet, encoding)
    xmlCharEncodingHandlerPtr encoder = nullptr;
    if (encoding) {
        encoder = xmlFindCharEncodingHandler(reinterpret_cast<const char*>(encoding));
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
    xmlBufPtr content = buffer->conv ? buffer->conv : buffer->buffer;
    const bool failed = !serialised || buffer->error != 0;
    const xmlChar* data = xmlBufContent(content);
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
    return String::CSmartString<char>(xsltEngineVersion);
}

} // namespace Quenta
