// The process-wide set-up of the XSLT processor: EXSLT, the strings module, error routing and the
// entity loader that serves "gfs://" URLs from the packed file store.
#pragma once

#include <deque>
#include <mutex>

struct _xmlParserInput;
struct _xmlParserCtxt;

namespace Quenta {

class CGfsLoader;

class CXsltManipulatorInniter
{
public:
    // Created on the first call, from any thread (the application and the test fixtures call it
    // explicitly).
    static CXsltManipulatorInniter& Instance();

    // The parse options for documents that transforms load (document(), includes, imports):
    // those of every other parse, so no entity is substituted, no DTD loaded, no network used.
    static int SafeParseOptions(int requested);

    void PushGfsLoader(CGfsLoader* loader);
    void PopGfsLoader();
    // The loader on top of the stack; throws when there is none or it is null.
    CGfsLoader& GetSharedGfsLoader();

    // The libxml2 entity loader that was installed before this one.
    void* GetPreviousLoader() const { return m_pPreviousLoader; }

    CXsltManipulatorInniter(const CXsltManipulatorInniter&) = delete;
    CXsltManipulatorInniter& operator=(const CXsltManipulatorInniter&) = delete;

private:
    CXsltManipulatorInniter();
    ~CXsltManipulatorInniter();
    static void TearDown();

    // Transforms on worker threads read the stack while the main thread may change it.
    mutable std::mutex m_loadersMutex;
    std::deque<CGfsLoader*> m_loaders;
    void* m_pPreviousLoader;
};

// The external entity loader of the process: "gfs://" URLs come from the archive, network URLs
// are refused, everything else goes to the loader installed before.
struct _xmlParserInput* xmlExternalEntityLoaderFce(const char* url, const char* id,
                                                   struct _xmlParserCtxt* context);

} // namespace Quenta
