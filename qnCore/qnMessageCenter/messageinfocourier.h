// One message on its way from a source through channels to outputs; lives for one delivery.
#pragma once

#include <qnCore/qnCommon/locationinfo.h>
#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnString/universalstringholder.h>

#include <map>

namespace Quenta {
namespace MessageCenter {

struct stMessageInfoCourier
{
    typedef std::map<String::CSmartString<wchar_t>, String::CSmartString<wchar_t>> TParameters;

    explicit stMessageInfoCourier(const Quenta::stLocationInfo* pLocation) : location(pLocation) {}

    // Narrow printf-style text, stored as the narrow (UTF-8) form.
    void FormatNarrow(const char* format, ...);

    const Quenta::stLocationInfo* location;
    String::CUniversalStringHolder text;
    TParameters parameters;
};

} // namespace MessageCenter
} // namespace Quenta
