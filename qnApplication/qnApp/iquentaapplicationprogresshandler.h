// Told when a long operation of the application begins and when the outermost one ends.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {

class IQuentaApplicationProgressHandler
{
public:
    virtual ~IQuentaApplicationProgressHandler() {}
    virtual void OnBeginProgress(const String::CSmartString<wchar_t>& text) = 0;
    virtual void OnEndProgress() = 0;
};

} // namespace Quenta
