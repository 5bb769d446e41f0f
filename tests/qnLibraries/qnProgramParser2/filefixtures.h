// Files of the program parser's tests: the shipped PHP fixtures and a private folder.
#pragma once

#include "testsupport.h"

#include <fstream>
#include <sstream>
#include <string>

#include <stdlib.h>

namespace AstTest
{

inline std::string PhpFixture(const std::string& name)
{
    return TolviTest::DataDir() + "/qnProgramParser2/php/" + name;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A new folder below the test's private HOME.
inline std::string MakeFolder()
{
    std::string pattern = TolviTest::TempHome() + "/parser-XXXXXX";
    char* made = mkdtemp(&pattern[0]);
    return made ? std::string(made) : std::string();
}

} // namespace AstTest
