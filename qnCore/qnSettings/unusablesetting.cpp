/*
 * Prints a warning for a setting the first time its key comes up, and stays silent for that key
 * afterwards, whatever the value.
 */
#include <qnCore/qnSettings/unusablesetting.h>

#include <qnCore/qnString/stringconversions.h>

#include <cstdio>
#include <mutex>
#include <set>

namespace Quenta
{

bool WarnUnusableSetting(const wchar_t* key, const String::CSmartString<wchar_t>& value,
                         const std::wstring& used)
{
    static std::mutex mutex;
    static std::set<std::wstring> warned;
    // Held until the end, so the set stays consistent and lines from two threads do not mix.
    std::lock_guard<std::mutex> lock(mutex);
    if (!warned.insert(key).second)
        return false;
    const std::wstring line =
        L"Warning: setting [" + std::wstring(key) + L"] has the unusable value [" +
        std::wstring(value.IsNull() ? L"" : value.c_str()) + L"]; using " + used + L"\n";
    const String::CSmartString<char> text =
        String::ConvertToNarrow(String::CSmartString<wchar_t>(line.c_str()), "UTF-8");
    std::fwrite(text.c_str(), 1, static_cast<std::size_t>(text.GetLength()), stderr);
    std::fflush(stderr);
    return true;
}

} // namespace Quenta
