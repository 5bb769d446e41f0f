// Path normalization of CFilePath; normalizing a normalized path changes nothing.
#include "fuzzsupport.h"

#include <qnCore/qnFileSystem/filePath/filepath.h>

// Normalizes the path in place, then normalizes a copy and compares the two texts. The name,
// parent and extension are taken from the normalized path and their results dropped; a
// std::exception ends the input without a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    String::CSmartString<wchar_t> text;
    if (!TolviFuzz::Utf8Text(data, size, text))
        return 0;
    try {
        Quenta::CFilePath path(text);
        path.NormalizePath();
        Quenta::CFilePath again(path);
        again.NormalizePath();
        if (again.GetPath() != path.GetPath())
            TolviFuzz::Fail("normalizing a normalized path changed it");
        path.GetFileName();
        path.GetParentPath();
        path.GetExtension();
    } catch (const std::exception&) {
    }
    return 0;
}
