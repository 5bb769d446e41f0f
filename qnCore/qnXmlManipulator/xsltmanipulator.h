// One compiled XSLT stylesheet, applied to documents with named parameters.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <map>
#include <vector>

struct _xsltStylesheet;
struct _xmlDoc;

namespace Quenta {

class CAbstractFile;
class CXmlManipulator;

class CXsltManipulator
{
public:
    // Name to value; values are XPath expressions (a string literal carries its own quotes).
    typedef std::map<String::CSmartString<wchar_t>, String::CSmartString<wchar_t>> TParameters;

    CXsltManipulator();
    ~CXsltManipulator();
    CXsltManipulator(const CXsltManipulator&) = delete;
    CXsltManipulator& operator=(const CXsltManipulator&) = delete;

    bool IsLoaded() const { return m_pStylesheet != nullptr; }
    // With sharing on, the loads below take the compiled form of the same name and text from the
    // process's stylesheet cache and give it back when this object lets it go. Every transform
    // still runs in a context of its own, so nothing of one run reaches the next.
    void SetSharedCompilation(bool bShared) { m_bShared = bShared; }
    bool LoadFromMemory(const char* data, unsigned int size, const wchar_t* name);
    bool LoadFromFile(const wchar_t* path);
    bool LoadFromFile(CAbstractFile& file, const wchar_t* name);
    bool LoadFromFile(boost::shared_ptr<CAbstractFile> file, const wchar_t* name);
    bool LoadFromString(String::CSmartString<wchar_t> text, const wchar_t* name);
    bool LoadFromString(String::CSmartString<char> text, const wchar_t* name);

    // stringParameters are plain texts, quoted by the XSLT library itself, so a value holding
    // apostrophes and quotes stays one string.
    boost::shared_ptr<CXmlManipulator> Transform(CXmlManipulator& input,
                                                 const TParameters& parameters = TParameters(),
                                                 const TParameters& stringParameters = TParameters());
    // The stylesheet run in parts side by side, each run told its share by the parameters "part"
    // (0 to parts - 1) and "parts": a stylesheet that writes that share of its result gives, with
    // the results in order, the whole. Every run reads the whole input, which none of them
    // changes; a stylesheet that strips white space from its input runs the parts one after
    // another. The first failure, in part order, is raised once all runs have ended.
    std::vector<boost::shared_ptr<CXmlManipulator>> TransformInParts(
        CXmlManipulator& input, unsigned parts, const TParameters& parameters = TParameters(),
        const TParameters& stringParameters = TParameters());
    String::CSmartString<char> TransformToString(CXmlManipulator& input,
                                                 const TParameters& parameters = TParameters(),
                                                 const TParameters& stringParameters = TParameters());
    // The result replaces the file whole (temporary file and rename); a failed write raises and
    // leaves the old file. An empty result writes nothing.
    bool TransformToFile(const wchar_t* outputPath, CXmlManipulator& input,
                         const TParameters& parameters = TParameters(),
                         const TParameters& stringParameters = TParameters());

    // The program's own transforms may not write files, create folders, reach the network or read
    // local files through document(); a user's stylesheet run on request may lift that.
    void SetRestrictedAccess(bool bRestricted) { m_bRestricted = bRestricted; }
    bool IsRestrictedAccess() const { return m_bRestricted; }

    // The XSLT library version that is loaded.
    static String::CSmartString<char> GetLibraryVersion();

private:
    class CRun;

    void FreeStylesheet();
    struct _xmlDoc* ApplyStylesheet(CXmlManipulator& input, const TParameters& parameters,
                                    const TParameters& stringParameters);

    struct _xsltStylesheet* m_pStylesheet;
    bool m_bRestricted;
    bool m_bShared;
    // m_pStylesheet is leased from the cache, not owned.
    bool m_bLeased;
};

} // namespace Quenta
