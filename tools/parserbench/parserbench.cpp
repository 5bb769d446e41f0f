// Builds the syntax tree of one PHP file as an import does, then its XML document, and prints
// the file's bytes, the seconds of each stage and the process's peak memory before and after.
// scripts/parser-bench.sh runs it once per file, so that each peak is the file's own.
//
//   tolvi-parserbench <file.php>
#include <qnLibraries/qnProgramParser2/fileManipulator/phpfilemanipulator.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <boost/exception/diagnostic_information.hpp>

#include <chrono>
#include <cstdio>
#include <exception>

#include <sys/resource.h>

namespace
{

long PeakKilobytes()
{
    struct rusage usage = {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tolvi-parserbench <file.php>\n");
        return 1;
    }
    try {
        const Quenta::CFilePath path(String::ConvertToWide(argv[1]).c_str());
        const String::CSmartString<char> text = Quenta::CFileHelper::ReadFileToBuffer(path);
        const long before = PeakKilobytes();

        auto start = std::chrono::steady_clock::now();
        ProgramParser2::CPhpFileManipulator manipulator;
        if (!manipulator.ParseSourceBuffer(text)) {
            std::fprintf(stderr, "%s: no PHP source\n", argv[1]);
            return 1;
        }
        const double tree = SecondsSince(start);
        const long afterTree = PeakKilobytes();

        start = std::chrono::steady_clock::now();
        Quenta::CXmlManipulator document;
        manipulator.SaveAstToXmlDocument(document, false);
        const double xml = SecondsSince(start);

        std::printf("bytes=%d tree_s=%.3f xml_s=%.3f peak_before_kb=%ld peak_tree_kb=%ld "
                    "peak_xml_kb=%ld\n",
                    text.GetLength(), tree, xml, before, afterTree, PeakKilobytes());
        return 0;
    } catch (const boost::exception& e) {
        std::fprintf(stderr, "%s\n", boost::diagnostic_information(e).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
