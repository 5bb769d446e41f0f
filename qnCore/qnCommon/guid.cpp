#include <qnCore/qnCommon/guid.h>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>

namespace Quenta {

String::CSmartString<wchar_t> CreateGuidString()
{
    // One generator per thread, seeded once from the operating system's entropy source: a load
    // makes a guid for every object, and asking the system each time cost a system call apiece.
    thread_local boost::uuids::random_generator_mt19937 generator;
    const boost::uuids::uuid id = generator();
    static const wchar_t kDigits[] = L"0123456789abcdef";
    wchar_t text[36];
    int out = 0;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text[out++] = L'-';
        text[out++] = kDigits[(id.data[i] >> 4) & 0x0F];
        text[out++] = kDigits[id.data[i] & 0x0F];
    }
    return String::CSmartString<wchar_t>(text, 36);
}

bool IsNullGuid(const String::CSmartString<wchar_t>& text)
{
    return text.IsNullOrEmpty() || text == L"00000000-0000-0000-0000-000000000000";
}

bool IsNullGuid(const wchar_t* text)
{
    return IsNullGuid(String::CSmartString<wchar_t>(text));
}

} // namespace Quenta
