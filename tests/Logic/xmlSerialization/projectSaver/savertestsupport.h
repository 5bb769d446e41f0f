// The saver tests' model database: the project of shop.sql in a folder of the test's own, files
// read back as bytes, goldens compared (TOLVI_WRITE_GOLDEN=1 writes them anew, to be reviewed).
#pragma once

#include <Logic/configurationTolvi/applicationcontext.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositoryproject.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/stringconversions.h>

#include <testsupport.h>

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace SaverTest
{

typedef String::CSmartString<wchar_t> WString;

// The bytes are taken as UTF-8, so paths and SQL handed on to the wide-character calls must be in
// that encoding.
inline WString Wide(const std::string& text)
{
    return String::ConvertToWide(text.c_str(), -1, "UTF-8");
}

inline std::string Narrow(const WString& text)
{
    return String::ConvertToStdString(text);
}

// Binary mode keeps line endings as they are, so a comparison sees each byte. A file that can't be
// opened reads as an empty string, with no failure raised here.
inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folders first, since opening a stream for writing doesn't. An existing file
// is overwritten, and the temporary stream closes at the end of its statement, so the bytes can be
// read back as soon as this returns.
inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    boost::filesystem::create_directories(boost::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string GoldenPath(const std::string& name)
{
    return TolviTest::DataDir() + "/xmlSerialization/projectSaver/" + name;
}

inline void ExpectGolden(const std::string& name, const std::string& actual)
{
    // Only the variable's presence counts, so TOLVI_WRITE_GOLDEN=0 writes too. The comparison
    // still runs after a write and then reads back what was just written.
    if (std::getenv("TOLVI_WRITE_GOLDEN") != nullptr)
        WriteBytes(GoldenPath(name), actual);
    EXPECT_EQ(ReadBytes(GoldenPath(name)), actual) << name;
}

// Every file below the folder, as paths relative to it, sorted.
inline std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    // The directory iterator throws on a folder that doesn't exist, so such a folder is answered
    // with an empty list.
    if (!boost::filesystem::exists(folder))
        return files;
    for (boost::filesystem::recursive_directory_iterator it(folder), end; it != end; ++it) {
        // Directories are walked but not listed. The cut takes off the folder and one separator,
        // so the folder must come without a trailing slash: for "/t/a", the file "/t/a/b/c.xml"
        // becomes "b/c.xml".
        if (boost::filesystem::is_regular_file(it->path()))
            files.push_back(it->path().string().substr(folder.size() + 1));
    }
    // The iterator promises no order, so lists can be compared only once sorted.
    std::sort(files.begin(), files.end());
    return files;
}

// The message of a Quenta::exception, or "no failure" when the call returns normally. Other
// exception types pass through to the caller.
template <class TCall> std::string FailureOf(TCall call)
{
    try {
        call();
    } catch (const Quenta::exception& e) {
        return Narrow(e.GetErrorMessage());
    }
    return "no failure";
}

// Two instances made in one test share a folder. The first, made in full, empties it and the test
// saves into it; a second with bConfigurationOnly leaves those files in place and can load them
// into its own in-memory model.
class CSavedProject
{
public:
    // The project of shop.sql with its files in a fresh folder named after the test; with
    // bConfigurationOnly only its configuration, for loading the saved files into.
    explicit CSavedProject(bool bConfigurationOnly = false)
        : m_context(Logic::ApplicationContextInMemoryModel, nullptr)
    {
        // There is a current test only while one runs, so an object of this class can't be a
        // global. Suite and test name together keep the folders of different tests apart.
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = TolviTest::TempHome() + "/saver/" + info->test_suite_name() + "." + info->name();
        if (!bConfigurationOnly) {
            boost::filesystem::remove_all(folder);
            boost::filesystem::create_directories(folder);
        }
        std::string script = ReadBytes(GoldenPath("shop.sql"));
        // Every {DIR}, five characters long, is replaced. The search starts over at the beginning
        // each time, so the folder's own path must not contain {DIR}, or the loop would never end.
        for (std::string::size_type at; (at = script.find("{DIR}")) != std::string::npos;)
            script.replace(at, 5, folder);
        std::string statement;
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            // This marker is itself a comment line, so it has to be tested before the comment
            // lines are skipped.
            if (bConfigurationOnly && line.rfind("-- The project's objects", 0) == 0)
                break;
            if (line.rfind("--", 0) == 0)
                continue;
            // A statement may span several lines and ends at a line whose last character is a
            // semicolon. Two statements on one line go out as one call, and text after the last
            // such semicolon is never run.
            statement += line + "\n";
            if (!line.empty() && line.back() == ';') {
                Exec(statement);
                statement.clear();
            }
        }
    }

    Quenta::Orm::IOrmEntityManager& Manager() { return m_context.GetEntityManager(); }

    OrmModel::TSingle<OrmModel::CProject> Project()
    {
        // The id is fixed, so shop.sql has to insert its project as number 1.
        return OrmModel::FetchRepository<OrmModel::CProjectRepository>(Manager()).GetById(1);
    }

    // ASSERT_TRUE and FAIL leave by a plain return, which a constructor can't use but a void
    // method can. They end this call only: the constructor goes on with the next statement after a
    // failed one.
    void Exec(const std::string& sql)
    {
        Quenta::Database::CConnection& connection = *Manager().GetConnection();
        try {
            ASSERT_TRUE(connection.ExecuteNonQuery(Wide(sql).c_str(), nullptr)) << sql;
        } catch (const Quenta::exception& e) {
            FAIL() << Narrow(e.GetErrorMessage()) << "\n" << sql;
        }
    }

    // The first column of the first row as text. A false result is recorded as a test failure but
    // doesn't stop the read, and an exception goes on to the caller, unlike in Exec.
    std::string Value(const std::string& sql)
    {
        Quenta::Database::CConnection& connection = *Manager().GetConnection();
        EXPECT_TRUE(connection.ExecuteQuery(Wide(sql).c_str())) << sql;
        return Narrow(connection.GetValue(0u, 0u));
    }

    std::string File(const std::string& name) { return ReadBytes(folder + "/" + name); }
    std::string ProjectPath() const { return folder + "/shop.tabula2"; }

    std::string folder;

private:
    Logic::CApplicationContext m_context;
};

} // namespace SaverTest
