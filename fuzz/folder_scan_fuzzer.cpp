// A generated application folder scanned and imported as the console does it. The input is a
// framework choice (its first byte) and then files, each a line with its path below the folder
// followed by its bytes up to a line "%%"; path bytes pass as they are (names that are not
// UTF-8 included), only "..", empty parts and NUL bytes are left out.
#include "importsupport.h"

#include <string>
#include <vector>

namespace {

struct stFramework {
    const wchar_t* orm;
    const wchar_t* mvc;
};

const stFramework kFrameworks[] = {{L"Doctrine2", L"Symfony2"},
                                   {L"Doctrine", L"Symfony"},
                                   {L"Propel", L"Symfony"},
                                   {L"CakePHP", nullptr}};

// The path's parts that name a file or folder below the root, or "" for none.
std::string SafeRelative(const std::string& line)
{
    std::string path;
    std::string part;
    int depth = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
        const char c = i < line.size() ? line[i] : '/';
        if (c == '\0' || c == '\r')
            continue;
        if (c != '/') {
            part += c;
            continue;
        }
        if (!part.empty() && part != "." && part != ".." && part.size() < 200 && depth < 12) {
            path += (path.empty() ? "" : "/") + part;
            ++depth;
        }
        part.clear();
    }
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    TolviFuzz::Road({{kFrameworks[0].orm, kFrameworks[0].mvc},
                     {kFrameworks[1].orm, kFrameworks[1].mvc},
                     {kFrameworks[2].orm, kFrameworks[2].mvc},
                     {kFrameworks[3].orm, kFrameworks[3].mvc}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const stFramework& framework = kFrameworks[data[0] % 4];
    const std::string folder = TolviFuzz::FreshFolder("app");
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    size_t at = 0;
    int files = 0;
    while (at < text.size() && files < 24) {
        size_t lineEnd = text.find('\n', at);
        if (lineEnd == std::string::npos)
            lineEnd = text.size();
        const std::string relative = SafeRelative(text.substr(at, lineEnd - at));
        size_t contentStart = std::min(text.size(), lineEnd + 1);
        size_t contentEnd = text.find("\n%%\n", contentStart);
        const size_t next = contentEnd == std::string::npos ? text.size() : contentEnd + 4;
        if (contentEnd == std::string::npos)
            contentEnd = text.size();
        if (!relative.empty()) {
            try {
                TolviFuzz::WriteFileBelow(
                    folder, relative,
                    reinterpret_cast<const uint8_t*>(text.data()) + contentStart,
                    contentEnd - contentStart);
                ++files;
            } catch (const std::exception&) {
                // A name that a folder already has, or a file on the way of a folder.
            }
        }
        at = next;
    }
    TolviFuzz::Road().Import(folder, framework.orm, framework.mvc);
    return 0;
}
