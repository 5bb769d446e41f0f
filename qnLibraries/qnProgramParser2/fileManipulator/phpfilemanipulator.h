#pragma once

#include <qnLibraries/qnProgramParser2/fileManipulator/abstractfilemanipulator.h>

namespace ProgramParser2
{

// The file manipulator of PHP sources: the PHP scanner and the PHP elements factory.
class CPhpFileManipulator : public CAbstractFileManipulator
{
public:
    CPhpFileManipulator() = default;
    ~CPhpFileManipulator() override = default;

    // False, the tree unchanged, when the text does not start with "<?php". Any failure of
    // the scan is raised as "Unhanded exception during buffer parsing. Error [%s]".
    bool ParseSourceBuffer(const String::CSmartString<char>& text) override;
    bool LoadAstFromXml(Quenta::CXmlManipulator& document) override;
};

} // namespace ProgramParser2
