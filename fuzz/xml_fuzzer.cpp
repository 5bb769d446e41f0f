// XML loading from a buffer, then the normalization of the document.
#include "fuzzsupport.h"

#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        Quenta::CXmlManipulator xml;
        if (!xml.LoadFromMemory(reinterpret_cast<const char*>(data), static_cast<int>(size),
                                L"fuzz.xml"))
            return 0;
        Quenta::CXmlManipulator::NormalizeTree(&xml, true);
        xml.SaveToBuffer();
    } catch (const std::exception&) {
    }
    return 0;
}
