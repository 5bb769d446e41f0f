// The walks over a YAML document and over its XML form, and the canonical rewrite of a file.
#pragma once

namespace Quenta {

class CXmlManipulator;
class CYamlManipulator;
class qnYamlTreeVisitor;
class qnYamlInXmlTreeVisitor;

bool WalkYamlDocument(qnYamlTreeVisitor& visitor, CYamlManipulator& manipulator);
bool WalkYamlInXmlDocument(qnYamlInXmlTreeVisitor& visitor, CXmlManipulator& document);
// YAML file -> XML form -> normalized -> YAML text written to the output path.
bool NormalizeYamlFile(const wchar_t* yamlPath, const wchar_t* outputPath);

} // namespace Quenta
