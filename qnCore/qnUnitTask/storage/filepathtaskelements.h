#pragma once

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <list>

namespace Quenta {
namespace UnitTask {

class CElement;
class CStorage;

// Turns a source file's path below the source root into a chain of suites.
class CFilePathTaskElements
{
public:
    CFilePathTaskElements(CStorage* storage, const char* file, int line);

    virtual CElement* CreateElement(String::CSmartString<char> name, const char* file,
                                    int line) = 0;

    void EnterFilePath(const char* file);
    int GetLevels() const { return m_levels; }
    const std::list<boost::shared_ptr<CElement>>& GetCreated() const { return m_created; }

protected:
    ~CFilePathTaskElements();

    std::list<boost::shared_ptr<CElement>> m_created;
    CStorage* m_pStorage;
    int m_levels;
    const char* m_file;
    int m_line;
};

// The folder file suites are made relative to.
String::CSmartString<wchar_t> GetUnitTaskSourceRoot();
// A temporary folder beside the sources.
String::CSmartString<wchar_t> GetUnitTaskTemporaryFolder();

} // namespace UnitTask
} // namespace Quenta
