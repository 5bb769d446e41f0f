// What one project session's scan and import tell the user about the files they could not use.
#pragma once

#include <set>
#include <string>

namespace Logic
{

struct stImportReport
{
    // Files skipped with a warning, by the scan or the import.
    int nSkipped = 0;
    // Files that hold PHP 8 mapping attributes and no mapping that is read.
    int nAttributeFiles = 0;
    // Every warning line given, skips among them: a fault that several steps meet is said once.
    std::set<std::wstring> warnings;
};

} // namespace Logic
