#pragma once

#include <qnCore/qnUnitTask/storage/filepathtaskelements.h>

namespace Quenta {
namespace UnitTask {

// Enters the suites of a source file on construction.
class CFileTaskSuite : public CFilePathTaskElements
{
public:
    CFileTaskSuite(CStorage* storage, const char* file, int line);

    CElement* CreateElement(String::CSmartString<char> name, const char* file, int line) override;
};

} // namespace UnitTask
} // namespace Quenta
