// Fixtures of the configuration tests: private folders, a small archive built with the archive
// builder, and a registered application whose folders the test chooses.
#pragma once

#include "testsupport.h"

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/file/abstractfile.h>
#include <qnCore/qnGfs/gfsdescriptor.h>
#include <qnCore/qnGfs/gfsencoderdecorednone.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnServices/controller/applicationcontextbase.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ConfigurationTest
{

inline std::wstring Wide(const std::string& text)
{
    return String::ConvertToWide(text.c_str()).c_str();
}

inline std::string Narrow(const String::CSmartString<wchar_t>& text)
{
    return String::ConvertToStdString(text);
}

inline std::string Message(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

// A new folder below the test process's private HOME.
inline std::string MakeFolder(const char* prefix = "cfg")
{
    std::string pattern = TolviTest::TempHome() + "/" + prefix + "-XXXXXX";
    char* made = mkdtemp(&pattern[0]);
    return made ? std::string(made) : std::string();
}

// Writes the file, making its folders first.
inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The name a located file reports, or "(none)".
inline std::string NameOf(const boost::shared_ptr<Quenta::CAbstractFile>& file)
{
    if (!file)
        return "(none)";
    return Narrow(file->GetFileName().GetPath());
}

template <class TList> std::vector<std::string> NamesOf(const TList& files)
{
    std::vector<std::string> names;
    for (const auto& file : files)
        names.push_back(NameOf(file));
    return names;
}

// An archive of the given entries, built through the archive builder with the copy
// transformation and opened by a loader of its own.
typedef std::vector<std::pair<std::string, std::string>> TArchiveEntries;

class CTestArchive
{
public:
    explicit CTestArchive(const TArchiveEntries& entries)
        : m_folder(MakeFolder("gfs")), m_loader(&m_transformation)
    {
        Quenta::CGfsDescriptor descriptor(&m_transformation);
        for (const auto& entry : entries) {
            const std::string source = m_folder + "/src/" + entry.first;
            WriteFile(source, entry.second);
            EXPECT_TRUE(
                descriptor.AddFile(Wide(source).c_str(), Wide(entry.first).c_str()))
                << entry.first;
        }
        const std::wstring archive = Wide(m_folder + "/Test.gfs");
        EXPECT_TRUE(descriptor.WriteArchive(archive.c_str()));
        EXPECT_TRUE(m_loader.LoadFromGfs(archive.c_str()));
    }
    CTestArchive(const CTestArchive&) = delete;
    CTestArchive& operator=(const CTestArchive&) = delete;

    Quenta::CGfsLoader& Loader() { return m_loader; }

private:
    std::string m_folder;
    Quenta::CGfsEncoderDecoredNone m_transformation;
    Quenta::CGfsLoader m_loader;
};

// The process's application, registered once; its executable folder and per-user data folder
// are what the test sets.
class CTestApplication : public Quenta::CApplication
{
public:
    static CTestApplication& Get()
    {
        static CTestApplication* pApplication = nullptr;
        if (pApplication == nullptr) {
            static int argc = 1;
            static char name[] = "tolvi";
            static char* argv[] = {name, nullptr};
            pApplication = new CTestApplication(argc, argv);
            Quenta::CApplication::RegisterInstance(pApplication);
        }
        return *pApplication;
    }

    void SetFolders(const std::string& applicationFolder, const std::string& dataFolder)
    {
        m_applicationFolder = applicationFolder;
        m_dataFolder = dataFolder;
    }

    int ExecuteMainApplication() override { return 0; }
    Quenta::CApplicationContextBase* GetApplicationContext() override { return &m_context; }
    Quenta::CFilePath GetApplicationPath(bool bFile) override
    {
        return Quenta::CFilePath(Wide(bFile ? m_applicationFolder + "/tolvi" : m_applicationFolder).c_str());
    }
    Quenta::CFilePath GetDataPath(bool) override
    {
        return Quenta::CFilePath(Wide(m_dataFolder).c_str());
    }

private:
    CTestApplication(int& argc, char** argv) : CApplication(argc, argv) {}

    std::string m_applicationFolder;
    std::string m_dataFolder;
    Quenta::CApplicationContextBase m_context;
};

} // namespace ConfigurationTest
