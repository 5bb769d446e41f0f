// The "xslt" command: one XML file transformed by one stylesheet into an output file, with the
// program's XSLT layer, so stylesheets may include "gfs://" entries of the data archive.
#pragma once

namespace Quenta {
class CCommandLineParser;
}

namespace Logic {

class CXsltProc
{
public:
    enum TenmResult
    {
        RESULT_OK = 0,
        RESULT_BAD_INPUT = 1,
        RESULT_BAD_STYLESHEET = 2,
        // Also a wrong number of values.
        RESULT_TRANSFORM_FAILED = 3
    };

    static void ShowHelp();
    // "xslt STYLESHEET INPUT OUTPUT".
    static int Proceed(const Quenta::CCommandLineParser& parser);
    // Traces the command line first.
    static int ProceedWithGfs(const Quenta::CCommandLineParser& parser);
};

} // namespace Logic
