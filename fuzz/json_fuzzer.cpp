// JSON parsing, then printing the tree that was read.
#include "fuzzsupport.h"

#include <qnCore/qnDataStructures/json/jsondocument.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Parse receives no length, so the bytes are copied into a terminated string; a NUL inside the
    // input ends the text early, and "[1]\0x" parses as "[1]".
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        Quenta::CJsonDocument document;
        if (!document.Parse(text.c_str(), L"fuzz.json"))
            return 0;
        document.GetRoot();
        document.Print(true);
        document.PrintW(false);
    } catch (const std::exception&) {
    }
    return 0;
}
