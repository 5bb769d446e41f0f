/*
 * Builds the inherited syntax tree from PHP text or from AST XML, creating nodes through the
 * shared PHP elements factory in both cases. Parsing goes through UpdateAst, where the parser
 * reports to a notifier that fills a working copy, so a refused or failed scan leaves the tree
 * alone. Loading XML writes straight into the current tree.
 */
#include <qnLibraries/qnProgramParser2/fileManipulator/phpfilemanipulator.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astphpelementsfactory.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/convertxmltoast.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/notifierparsertoast.h>
#include <qnLibraries/qnProgramParser2/parsers/context/phpparsercontext.h>
#include <qnLibraries/qnProgramParser2/parsers/php/parserphp.h>
#include <qnLibraries/qnProgramParser2/parsers/php/phpparsefailure.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/utf8repair.h>

#include <exception>
#include <string>

namespace ProgramParser2
{

bool CPhpFileManipulator::ParseSourceBuffer(const String::CSmartString<char>& text)
{
    // PHP reads any byte in comments, strings and names; the tree holds UTF-8.
    std::string repaired;
    // The repaired bytes are used only when the call answers true; otherwise the text is parsed as
    // it came.
    const String::CSmartString<char> source =
        String::RepairUtf8AsLatin1(text.c_str(), static_cast<std::size_t>(text.GetLength()),
                                   repaired)
            ? String::CSmartString<char>(repaired.data(), static_cast<int>(repaired.size()))
            : text;
    // Outside the step, so that a failure can tell where the scan stood.
    CPhpParserContext context(source);
    try {
        // A false from the parser makes UpdateAst drop the working copy and becomes this method's
        // own answer.
        return UpdateAst([&context](CAst& ast) {
            CNotifierParserToAst notifier(CAstPhpElementsFactory::GetInstance(), ast);
            CParserPhp parser(&notifier);
            if (!parser.Parse(context))
                return false;
            // Runs only after a complete parse and still inside the step, so an exception here
            // also discards the copy.
            notifier.Finish();
            return true;
        });
    } catch (const Quenta::exception& e) {
        // The line number is read from the context after the step has unwound, and tells how far
        // the scan had come.
        ThrowPhpParseFailure(String::ConvertToNarrow(e.GetErrorMessage(), "UTF-8"),
                             e.GetErrorTrace(), context.GetLineNumber());
    } catch (const std::exception& e) {
        // A failure outside the framework, such as a fragment that does not decode.
        ThrowPhpParseFailure(String::CSmartString<char>(e.what()), String::CSmartString<wchar_t>(),
                             context.GetLineNumber());
    }
}

bool CPhpFileManipulator::LoadAstFromXml(Quenta::CXmlManipulator& document)
{
    return CConvertXmlToAst::LoadAstFromXml(CAstPhpElementsFactory::GetInstance(), document,
                                            GetAst());
}

} // namespace ProgramParser2
