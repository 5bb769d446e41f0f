// Feeds arbitrary bytes as a Java compilation unit through the Java scanner into a syntax tree.
#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astjavaelementsfactory.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/notifierparsertoast.h>
#include <qnLibraries/qnProgramParser2/parsers/context/javaparsercontext.h>
#include <qnLibraries/qnProgramParser2/parsers/java/parserjava.h>

#include <qnCore/qnCommon/exception.h>

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* begin = reinterpret_cast<const char*>(data);
    ProgramParser2::CAst ast;
    ProgramParser2::CNotifierParserToAst notifier(
        ProgramParser2::CAstJavaElementsFactory::GetInstance(), ast);
    ProgramParser2::CParserJava parser(&notifier);
    ProgramParser2::CJavaParserContext context(begin, begin + size);
    try {
        parser.Parse(context);
        notifier.Finish();
    } catch (const Quenta::exception&) {
        // Malformed sources fail with a framework exception.
    } catch (const std::exception&) {
        // Fragment texts that are not UTF-8 fail where the tree decodes them.
    }
    return 0;
}
