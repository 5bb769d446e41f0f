/*
 * Builds one exception that carries the reason and line twice, in the message text and as named
 * parameters, then throws it, so control never returns to the caller.
 */
#include <qnLibraries/qnProgramParser2/parsers/php/phpparsefailure.h>

#include <qnCore/qnCommon/exception.h>

namespace ProgramParser2
{

void ThrowPhpParseFailure(const String::CSmartString<char>& reason,
                          const String::CSmartString<wchar_t>& trace, int nLine)
{
    Quenta::exception failure;
    failure << Quenta::MakeErrorMessage(
        "Unhanded exception during buffer parsing. Error [%s] at line %d", reason.c_str(), nLine);
    failure.SetParameter("reason", reason);
    failure.SetParameter("line", String::FormatString("%d", nLine));
    // An empty trace is not attached at all.
    if (!trace.IsNullOrEmpty())
        failure << Quenta::errinfo_message_trace(trace);
    QN_THROW(failure);
}

} // namespace ProgramParser2
