#include <qnCore/qnCommon/guid.h>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <string>

namespace Quenta {

String::CSmartString<wchar_t> CreateGuidString()
{
    // Draws from the operating system's entropy source; one generator per thread.
    thread_local boost::uuids::random_generator generator;
    const std::wstring text = boost::uuids::to_wstring(generator());
    return String::CSmartString<wchar_t>(text.c_str(), static_cast<int>(text.size()));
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
