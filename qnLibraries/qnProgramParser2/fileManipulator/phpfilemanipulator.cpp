#include <qnLibraries/qnProgramParser2/fileManipulator/phpfilemanipulator.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astphpelementsfactory.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/convertxmltoast.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/notifierparsertoast.h>
#include <qnLibraries/qnProgramParser2/parsers/context/phpparsercontext.h>
#include <qnLibraries/qnProgramParser2/parsers/php/parserphp.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <exception>

namespace ProgramParser2
{

namespace
{

// The reason, and the line where the scan stopped, in the message and as the parameters
// "reason" and "line", for whoever reports the file.
[[noreturn]] void ThrowParseFailure(const String::CSmartString<char>& reason,
                                    const String::CSmartString<wchar_t>& trace, int nLine)
{
    Quenta::exception failure;
    failure << Quenta::MakeErrorMessage(
        "Unhanded exception during buffer parsing. Error [%s] at line %d", reason.c_str(), nLine);
    failure.SetParameter("reason", reason);
    failure.SetParameter("line", String::FormatString("%d", nLine));
    if (!trace.IsNullOrEmpty())
        failure << Quenta::errinfo_message_trace(trace);
    QN_THROW(failure);
}

} // namespace

bool CPhpFileManipulator::ParseSourceBuffer(const String::CSmartString<char>& text)
{
    // Outside the step, so that a failure can tell where the scan stood.
    CPhpParserContext context(text);
    try {
        return UpdateAst([&context](CAst& ast) {
            CNotifierParserToAst notifier(CAstPhpElementsFactory::GetInstance(), ast);
            CParserPhp parser(&notifier);
            if (!parser.Parse(context))
                return false;
            notifier.Finish();
            return true;
        });
    } catch (const Quenta::exception& e) {
        ThrowParseFailure(String::ConvertToNarrow(e.GetErrorMessage(), "UTF-8"), e.GetErrorTrace(),
                          context.GetLineNumber());
    } catch (const std::exception& e) {
        // Bytes that are not UTF-8 fail where a fragment is decoded, outside the framework.
        ThrowParseFailure(String::CSmartString<char>(e.what()), String::CSmartString<wchar_t>(),
                          context.GetLineNumber());
    }
}

bool CPhpFileManipulator::LoadAstFromXml(Quenta::CXmlManipulator& document)
{
    return CConvertXmlToAst::LoadAstFromXml(CAstPhpElementsFactory::GetInstance(), document,
                                            GetAst());
}

} // namespace ProgramParser2
