#include <qnCore/qnDebug/debughelpermemory.h>

#include <qnCore/qnCommon/trace.h>

namespace Quenta {

namespace {

const wchar_t g_hexDigits[] = L"0123456789abcdef";

void TraceRows(const String::CSmartString<wchar_t>& characters,
               const String::CSmartString<wchar_t>& hex)
{
    QN_TRACEW(Debug::TraceTypeLog, L"%ts\n%ts\n\n", characters.c_str(), hex.c_str());
}

} // namespace

void CDebugHelperMemory::TraceMemoryBlock(const void* data, unsigned int size)
{
    QN_TRACEW(Debug::TraceTypeLog, L"Memory [size:%d]:\n", int(size));
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    String::CSmartString<wchar_t> characters(L"");
    String::CSmartString<wchar_t> hex(L"");
    for (unsigned int i = 0; bytes != nullptr && i < size; ++i) {
        const unsigned char byte = bytes[i];
        if (byte >= 33 && byte <= 126) {
            characters += wchar_t(byte);
            characters += L" ";
        } else if (byte != 0) {
            characters += L"? ";
        } else {
            characters += L"  ";
        }
        hex += g_hexDigits[byte >> 4];
        hex += g_hexDigits[byte & 0x0f];
        characters += L" ";
        hex += L" ";
        if ((i + 1) % 40 == 0) {
            TraceRows(characters, hex);
            characters = L"";
            hex = L"";
        }
    }
    TraceRows(characters, hex);
    QN_TRACEW(Debug::TraceTypeLog, L"\n");
}

} // namespace Quenta
