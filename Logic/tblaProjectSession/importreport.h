// What one project session's scan and import tell the user about the files they could not use.
#pragma once

namespace Logic
{

struct stImportReport
{
    // Files skipped with a warning, by the scan or the import.
    int nSkipped = 0;
    // Files that hold PHP 8 mapping attributes and no mapping that is read.
    int nAttributeFiles = 0;
};

} // namespace Logic
