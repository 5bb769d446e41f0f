// A configuration locator over a fixed set of names, counting its clones, and the file it
// hands out, for the session tests.
#pragma once

#include <Logic/xmlSerialization/configurationLocators/iconfigurationlocator.h>

#include <qnCore/qnFileSystem/file/abstractfile.h>

#include <set>

namespace SessionTest
{

// A file that only knows its name.
class CNamedFile : public Quenta::CAbstractFile
{
public:
    explicit CNamedFile(const Quenta::CFilePath& name) : m_name(name) {}
    unsigned int Read(char*, unsigned int) override { return 0; }
    unsigned int ReadDirect(const char*&, unsigned int) override { return 0; }
    bool Seek(unsigned int, TenmSeekOrigin) override { return false; }
    unsigned int Tell() override { return 0; }
    void Write(const char*, unsigned int) override {}
    unsigned int GetSize() override { return 0; }
    bool IsOpen() override { return true; }
    Quenta::CFilePath GetFileName() override { return m_name; }

private:
    Quenta::CFilePath m_name;
};

// Finds the names it was given under the folder "/configurations".
class CLocatorFake : public XmlSerialization::IConfigurationLocator
{
public:
    CLocatorFake(std::set<String::CSmartString<wchar_t>> names, int& clones)
        : m_names(std::move(names)), m_clones(clones)
    {
    }

    bool GetConfigurationFiles(XmlSerialization::TConfigurationFileList&) override { return true; }
    XmlSerialization::TLocatedFile LocateFile(const String::CSmartString<wchar_t>& name) override
    {
        if (m_names.count(name) == 0)
            return XmlSerialization::TLocatedFile();
        return XmlSerialization::TLocatedFile(new CNamedFile(Quenta::CFilePath(
            (String::CSmartString<wchar_t>(L"/configurations/") + name))));
    }
    void SetProjectPath(const Quenta::CFilePath&) override {}
    boost::shared_ptr<XmlSerialization::IConfigurationLocator> Clone() const override
    {
        ++m_clones;
        return boost::shared_ptr<XmlSerialization::IConfigurationLocator>(
            new CLocatorFake(m_names, m_clones));
    }

private:
    std::set<String::CSmartString<wchar_t>> m_names;
    int& m_clones;
};

} // namespace SessionTest
