// The YAML reader and the conversion of its document to the XML form.
#include "fuzzsupport.h"

#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnYamlManipulator/yamlmanipulator.h>
#include <qnCore/qnYamlManipulator/yamltoxmltreevisitor.h>
#include <qnCore/qnYamlManipulator/yamlwalker.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        Quenta::CYamlManipulator yaml;
        if (!yaml.LoadFromString(TolviFuzz::Bytes(data, size), L"fuzz.yml"))
            return 0;
        Quenta::CXmlManipulator xml;
        Quenta::qnYamlToXmlTreeVisitor builder(xml, true);
        // The walk drives the builder over the loaded YAML, and the builder fills the empty XML
        // document it was given. Saving comes last so that it works on the finished tree; an
        // exception from either step just ends the run.
        Quenta::WalkYamlDocument(builder, yaml);
        xml.SaveToBuffer();
    } catch (const std::exception&) {
    }
    return 0;
}
