/*
 * Resolves libcurl's functions from the shared library into one process-wide table and runs single
 * transfers and URL escaping through it. Curl() is the gate: its first call loads the library, and
 * later calls return the same table or throw the recorded failure. SendHttpRequest builds a fresh
 * handle and header list inside a scope object, so no option carries over to the next request.
 * During the transfer libcurl hands header and body bytes to WriteCallback, which appends them to
 * the caller's response.
 */
#include <qnLibraries/qnCurlNetworkHelper/curlnetworkhelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnString/stringconversions.h>

// Calls go through the table below, not the header's checking macros.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <dlfcn.h>

namespace Quenta {

namespace {

typedef String::CSmartString<wchar_t> WString;
typedef String::CSmartString<char> AString;

// libcurl and the twenty libraries behind it (TLS, SSH, LDAP, Kerberos, IDN) load only on the
// roads that talk to a server; every other run starts without them.
struct stCurlApi
{
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    // Variadic, so nothing converts the value: its type must be the one the option expects, which
    // is why numbers go in as long.
    CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL* handle);
    void (*easy_cleanup)(CURL* handle);
    const char* (*easy_strerror)(CURLcode code);
    char* (*easy_escape)(CURL* handle, const char* text, int length);
    void (*free)(void* pointer);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
};

const char* const kCurlLibrary = "libcurl.so.4";

template <class TFunction>
bool Bind(void* pLibrary, const char* name, TFunction& function)
{
    // The cast from dlsym's untyped address is unchecked, so the name and the member's signature
    // must belong together.
    function = reinterpret_cast<TFunction>(::dlsym(pLibrary, name));
    return function != nullptr;
}

// Loaded and started once, never unloaded; the answer says why when it can't be.
struct stCurlLoad
{
    stCurlApi api{};
    // Null means loaded. Curl() tests just this, so each failing path below has to store a text.
    AString failure = AString(static_cast<const char*>(nullptr));

    stCurlLoad()
    {
        // RTLD_NOW resolves the library's function references here, so an unmet one fails the load
        // instead of a later call. RTLD_LOCAL keeps its symbols out of the global lookup.
        void* pLibrary = ::dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
        if (pLibrary == nullptr) {
            const char* reason = ::dlerror();
            failure = AString(reason != nullptr ? reason : kCurlLibrary);
            return;
        }
        // The chain stops at the first name not found and leaves the members after it null; such a
        // table is never handed out, because failure is set.
        const bool bBound = Bind(pLibrary, "curl_global_init", api.global_init) &&
                            Bind(pLibrary, "curl_easy_init", api.easy_init) &&
                            Bind(pLibrary, "curl_easy_setopt", api.easy_setopt) &&
                            Bind(pLibrary, "curl_easy_perform", api.easy_perform) &&
                            Bind(pLibrary, "curl_easy_cleanup", api.easy_cleanup) &&
                            Bind(pLibrary, "curl_easy_strerror", api.easy_strerror) &&
                            Bind(pLibrary, "curl_easy_escape", api.easy_escape) &&
                            Bind(pLibrary, "curl_free", api.free) &&
                            Bind(pLibrary, "curl_slist_append", api.slist_append) &&
                            Bind(pLibrary, "curl_slist_free_all", api.slist_free_all);
        if (!bBound) {
            failure = AString(kCurlLibrary) + " lacks a function it needs";
            return;
        }
        // Thread-safe since libcurl 7.84, so the first request may come from any thread.
        const CURLcode code = api.global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK)
            failure = AString("curl_global_init() failed: ") + api.easy_strerror(code);
    }
};

const stCurlApi& Curl()
{
    // Initialised once even when several threads arrive together. The constructor records a load
    // failure instead of throwing it, since a throw would make the next call load again; so a
    // failed load stays failed for the process.
    static const stCurlLoad load;
    if (!load.failure.IsNull())
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     "HTTP requests need libcurl (%s), which can't be loaded: %s", kCurlLibrary,
                     load.failure.c_str()));
    return load.api;
}

// The test CA file when one is configured; null for the system's set.
String::CSmartString<char> ConfiguredCaFile()
{
    CSettings* pSettings = CSettings::Instance();
    // Without storages the setting is not read, and the null text leaves CURLOPT_CAINFO unset.
    if (!pSettings->HasStorages())
        return String::CSmartString<char>(static_cast<const char*>(nullptr));
    const WString file = pSettings->GetValue(WString(L"cfg/system/networkCaFile"),
                                             WString(static_cast<const wchar_t*>(nullptr)));
    if (file.IsNullOrEmpty())
        return String::CSmartString<char>(static_cast<const char*>(nullptr));
    return String::ConvertToNarrow(file);
}

// Releases the handle and the header list on every path.
struct stCurlScope
{
    CURL* pHandle = nullptr;
    curl_slist* pHeaders = nullptr;
    ~stCurlScope()
    {
        // A non-null member implies that Curl() has already succeeded, so calling it in this
        // destructor can't throw.
        if (pHeaders != nullptr)
            Curl().slist_free_all(pHeaders);
        if (pHandle != nullptr)
            Curl().easy_cleanup(pHandle);
    }
};

} // namespace

void CCurlNetworkHelper::GlobalInit()
{
    Curl();
}

bool CCurlNetworkHelper::SendHttpRequest(stHttpRequest& request, stHttpResponse& response)
{
    const stCurlApi& curl = Curl();
    stCurlScope scope;
    scope.pHandle = curl.easy_init();
    if (scope.pHandle == nullptr)
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage("curl_easy_init() failed"));
    CURL* const h = scope.pHandle;

    for (const auto& header : request.headers) {
        const String::CSmartString<char> line = header.first + ": " + header.second;
        // libcurl copies the line, so it may end with this iteration. On failure the result is
        // null and the old list remains; going through pNext keeps that list in the scope, which
        // frees it.
        curl_slist* pNext = curl.slist_append(scope.pHeaders, line.c_str());
        if (pNext == nullptr)
            QN_THROW(Quenta::exception(false)
                     << Quenta::MakeErrorMessage("curl_slist_append() failed"));
        scope.pHeaders = pNext;
    }

    curl.easy_setopt(h, CURLOPT_URL, request.url.IsNull() ? "" : request.url.c_str());
    // With no header function set, a non-null CURLOPT_HEADERDATA makes libcurl pass header lines
    // to this same callback; only the user pointer tells headers from body.
    curl.easy_setopt(h, CURLOPT_WRITEFUNCTION, &CCurlNetworkHelper::WriteCallback);
    curl.easy_setopt(h, CURLOPT_HEADERDATA, static_cast<void*>(&response.headers));
    curl.easy_setopt(h, CURLOPT_WRITEDATA, static_cast<void*>(&response.body));
    curl.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const String::CSmartString<char> caFile = ConfiguredCaFile();
    if (!caFile.IsNull())
        curl.easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
    curl.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // The environment's proxies are not read.
    curl.easy_setopt(h, CURLOPT_PROXY, "");
    curl.easy_setopt(h, CURLOPT_NOPROXY, "*");
    // Time-outs without signals, so they hold on any thread.
    curl.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // The total limit includes connecting: with 5 and 15, a connection that takes 4 seconds leaves
    // 11 for the rest. Zero means libcurl's own default for the first and no limit for the second.
    curl.easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.nConnectTimeoutSeconds));
    curl.easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(request.nTotalTimeoutSeconds));
    if (scope.pHeaders != nullptr)
        curl.easy_setopt(h, CURLOPT_HTTPHEADER, scope.pHeaders);
    if (request.data.IsNullOrEmpty()) {
        curl.easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else {
        curl.easy_setopt(h, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying, so request.data must stay unchanged until
        // the transfer returns. The explicit size below lets NUL bytes through, where libcurl
        // would otherwise stop at the first.
        curl.easy_setopt(h, CURLOPT_POSTFIELDS, request.data.c_str());
        curl.easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.data.GetLength()));
    }

    // A 404 or 500 still yields CURLE_OK, as CURLOPT_FAILONERROR is not set. When this throws, the
    // response keeps whatever arrived before the error.
    const CURLcode code = curl.easy_perform(h);
    if (code != CURLE_OK)
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     "curl_easy_perform() failed: %s\n", curl.easy_strerror(code)));
    return true;
}

std::size_t CCurlNetworkHelper::WriteCallback(char* pData, std::size_t nSize, std::size_t nCount,
                                              void* pUserData)
{
    // Called repeatedly as data arrives, hence the appending. Returning anything but n would make
    // libcurl abort the transfer, so a null target also reports its bytes as taken.
    const std::size_t n = nSize * nCount;
    String::CSmartString<char>* pTarget = static_cast<String::CSmartString<char>*>(pUserData);
    if (pTarget != nullptr && n > 0)
        pTarget->Append(pData, static_cast<int>(n));
    return n;
}

String::CSmartString<char> CCurlNetworkHelper::EscapeUrl(String::CSmartString<char> text)
{
    const stCurlApi& curl = Curl();
    // For length 0 libcurl measures the text itself with strlen, so null and empty input both pass
    // "" and give an empty result.
    const int n = text.IsNull() ? 0 : text.GetLength();
    char* pEscaped = curl.easy_escape(nullptr, n > 0 ? text.c_str() : "", n);
    if (pEscaped == nullptr)
        return String::CSmartString<char>(static_cast<const char*>(nullptr));
    const String::CSmartString<char> result(pEscaped);
    // libcurl allocated the buffer, so it goes back through curl_free, once the result has been
    // built from it.
    curl.free(pEscaped);
    return result;
}

} // namespace Quenta
