#pragma once

#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace ProgramParser2 {

// One parsed step of an AST path: a node kind and an optional selector, "#index" or
// "@property=value".
struct stAstPathParams
{
    enum TenmSelectorType
    {
        SelectorNone = 0,
        SelectorIndex = 1,
        SelectorProperty = 2
    };

    std::int32_t nSelectorType = SelectorNone;
    String::CSmartString<wchar_t> strKind;
    String::CSmartString<wchar_t> strSelector;
    std::int32_t nIndex = 0;
    String::CSmartString<wchar_t> strPropertyName;
    String::CSmartString<wchar_t> strPropertyValue;
};

} // namespace ProgramParser2
