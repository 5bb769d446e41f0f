// Helpers shared by the program parser's test executables.
#pragma once

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/smartstring.h>

#include <functional>
#include <string>
#include <vector>

namespace AstTest {

// The message of the framework exception the action raises; "<no exception>" otherwise.
inline std::wstring ErrorMessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Quenta::exception& e) {
        return e.GetErrorMessage().c_str();
    }
    return L"<no exception>";
}

inline std::wstring W(const String::CSmartString<wchar_t>& text) { return text.c_str(); }

// The registered names of a node's property holders or child holders, in order.
template <class Holder>
std::vector<std::wstring> NamesOf(Holder* const* pSlot)
{
    std::vector<std::wstring> names;
    for (; *pSlot != nullptr; ++pSlot)
        names.push_back((*pSlot)->GetName().c_str());
    return names;
}

} // namespace AstTest
