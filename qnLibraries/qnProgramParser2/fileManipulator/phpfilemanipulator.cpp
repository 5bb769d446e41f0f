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

[[noreturn]] void ThrowParseFailure(const String::CSmartString<char>& error,
                                    const String::CSmartString<wchar_t>& trace)
{
    Quenta::exception failure;
    failure << Quenta::MakeErrorMessage("Unhanded exception during buffer parsing. Error [%s]",
                                        error.c_str());
    if (!trace.IsNullOrEmpty())
        failure << Quenta::errinfo_message_trace(trace);
    QN_THROW(failure);
}

} // namespace

bool CPhpFileManipulator::ParseSourceBuffer(const String::CSmartString<char>& text)
{
    try {
        return UpdateAst([&text](CAst& ast) {
            CNotifierParserToAst notifier(CAstPhpElementsFactory::GetInstance(), ast);
            CParserPhp parser(&notifier);
            CPhpParserContext context(text);
            if (!parser.Parse(context))
                return false;
            notifier.Finish();
            return true;
        });
    } catch (const Quenta::exception& e) {
        ThrowParseFailure(String::ConvertToNarrow(e.GetErrorMessage(), "UTF-8"), e.GetErrorTrace());
    } catch (const std::exception& e) {
        // Bytes that are not UTF-8 fail where a fragment is decoded, outside the framework.
        ThrowParseFailure(String::CSmartString<char>(e.what()), String::CSmartString<wchar_t>());
    }
}

bool CPhpFileManipulator::LoadAstFromXml(Quenta::CXmlManipulator& document)
{
    return CConvertXmlToAst::LoadAstFromXml(CAstPhpElementsFactory::GetInstance(), document,
                                            GetAst());
}

} // namespace ProgramParser2
