// Base of the named developer loggers kept by the debug helper.
#pragma once

#include <qnCore/qnString/smartstring.h>

struct stLoggerBase
{
    virtual ~stLoggerBase() = default;
    virtual String::CSmartString<wchar_t> GetValueText() const = 0;
    virtual String::CSmartString<wchar_t> GetTypeName() const = 0;
};
