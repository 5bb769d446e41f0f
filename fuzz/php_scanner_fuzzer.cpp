// Feeds arbitrary bytes as a PHP source through the PHP scanner into a syntax tree and writes
// the tree back, as code and as the XML document the importers' stylesheets read, as the file
// manipulator does with each file of an import. A tree document that the import hands to its
// stylesheet as it stands must give the nodes that reading its saved text gives.
#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astphpelementsfactory.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttocode.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttoxml.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/notifierparsertoast.h>
#include <qnLibraries/qnProgramParser2/parsers/context/phpparsercontext.h>
#include <qnLibraries/qnProgramParser2/parsers/php/parserphp.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/utf8repair.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xmlnodedump.h>

#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

// What the writer writes the reader reads, and the hand-off without a file must equal the
// read of the file.
void CheckInMemoryHandOff(Quenta::CXmlManipulator& tree)
{
    const wchar_t* const path = L"/fuzz/ast.xml";
    Quenta::CXmlManipulator read;
    bool bRead = false;
    try {
        bRead = read.LoadFromBuffer(tree.SaveToBuffer(false), path);
    } catch (const Quenta::exception&) {
    }
    if (!bRead)
        std::abort();
    if (tree.MakeAsReadFrom(path) && Quenta::DumpXmlNodes(tree.GetDocument()->children) !=
                                          Quenta::DumpXmlNodes(read.GetDocument()->children))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Most inputs would stop at the missing opening tag; put it in front half of the time.
    std::string text(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] & 1) != 0)
        text = "<?php " + text.substr(1);
    // As the file manipulator reads a file, half the time: a byte that is not UTF-8 as Latin-1.
    std::string repaired;
    if (size > 0 && (data[0] & 4) != 0 &&
        String::RepairUtf8AsLatin1(text.data(), text.size(), repaired))
        text.swap(repaired);
    ProgramParser2::CAst ast;
    ProgramParser2::CNotifierParserToAst notifier(
        ProgramParser2::CAstPhpElementsFactory::GetInstance(), ast);
    ProgramParser2::CParserPhp parser(&notifier);
    ProgramParser2::CPhpParserContext context(text.data(), text.data() + text.size());
    try {
        if (parser.Parse(context)) {
            notifier.Finish();
            ProgramParser2::ConvertAstToCode(ast);
            Quenta::CXmlManipulator document;
            ProgramParser2::SaveAstToXmlElement(ast, document, (size & 2) != 0);
            CheckInMemoryHandOff(document);
        }
    } catch (const Quenta::exception&) {
        // Malformed sources fail with a framework exception.
    } catch (const std::exception&) {
        // Fragment texts that are not UTF-8 fail where the tree decodes them.
    }
    return 0;
}
