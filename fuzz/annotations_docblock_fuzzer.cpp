// Feeds arbitrary bytes as a PHP doc block through the annotation parser into a syntax tree,
// as the PHP scanner hands each "/**" comment over.
#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astphpelementsfactory.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/notifierparsertoast.h>
#include <qnLibraries/qnProgramParser2/parsers/annotationsDocBlock/parserannotationsphp.h>
#include <qnLibraries/qnProgramParser2/parsers/context/annotationsphpparsercontext.h>

#include <qnCore/qnCommon/exception.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = "/**" + std::string(reinterpret_cast<const char*>(data), size) + "*/";
    ProgramParser2::CAst ast;
    ProgramParser2::CNotifierParserToAst notifier(
        ProgramParser2::CAstPhpElementsFactory::GetInstance(), ast);
    ProgramParser2::CParserAnnotationsPhp parser(&notifier,
                                                 ProgramParser2::CParserAnnotationsPhp::FlagNotify);
    ProgramParser2::CAnnotationsPhpParserContext context(text.data(), text.data() + text.size());
    try {
        parser.ProceedDocBlock(context);
        notifier.Finish();
    } catch (const Quenta::exception&) {
        // A malformed block is reported to the caller; that is not a finding.
    } catch (const std::exception&) {
        // Fragment texts that are not UTF-8 fail where the tree decodes them.
    }
    return 0;
}
