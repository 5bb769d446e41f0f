// The inputs of the "xslt" command: a stylesheet and an XML document (separated by the first
// NUL byte), read from files and transformed into an output file with the program's extension
// modules registered, once whole and once in parts side by side, joined. The stylesheet runs
// with restricted access here, so that a generated one cannot read or write files outside the
// run.
#include "fuzzfiles.h"

#include <Logic/ormAttributes/ormattributexsltextension.h>

#include <qnLibraries/qnProgramParser2/extensions/xmlExtensions/annotationXsltExtension/annotationxmlhelperxslt.h>

#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool bRegistered = [] {
        Logic::COrmAttributeXmlHelperXslt::RegisterXsltExtension();
        ProgramParser2::CAnnotationXmlHelperXslt::RegisterXsltExtension();
        return true;
    }();
    (void)bRegistered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t split = text.find('\0');
    const std::string stylesheetText = text.substr(0, split);
    const std::string inputText = split == std::string::npos ? std::string() : text.substr(split + 1);
    const std::string folder = TolviFuzz::FreshFolder("xslt");
    TolviFuzz::WriteFileBelow(folder, "style.xsl",
                              reinterpret_cast<const uint8_t*>(stylesheetText.data()),
                              stylesheetText.size());
    TolviFuzz::WriteFileBelow(folder, "input.xml",
                              reinterpret_cast<const uint8_t*>(inputText.data()), inputText.size());
    // Once whole, once in parts side by side on one input, joined, as the importers run theirs.
    for (const bool bParts : {false, true}) {
        try {
            Quenta::CXmlManipulator input;
            if (!input.LoadFromFile(String::ConvertToWide(folder + "/input.xml").c_str()))
                return 0;
            Quenta::CXsltManipulator stylesheet;
            stylesheet.SetRestrictedAccess(true);
            if (!stylesheet.LoadFromFile(String::ConvertToWide(folder + "/style.xsl").c_str()))
                return 0;
            if (bParts) {
                const std::vector<boost::shared_ptr<Quenta::CXmlManipulator>> parts =
                    stylesheet.TransformInParts(input, 3);
                for (size_t part = 1; part < parts.size(); ++part) {
                    if (parts.front() && parts[part])
                        parts.front()->AppendRootChildrenFrom(*parts[part]);
                }
                if (!parts.empty() && parts.front())
                    parts.front()->SaveToBuffer();
            } else
                stylesheet.TransformToFile(String::ConvertToWide(folder + "/output.xml").c_str(),
                                           input);
        } catch (const std::exception&) {
            // Refused documents and stylesheets, and failed transformations, are reported.
        }
    }
    return 0;
}
