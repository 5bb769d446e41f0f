// A named event with named text parameters, delivered by the event manager.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <map>

namespace Quenta {
namespace EventSystem {

class CEvent
{
public:
    explicit CEvent(const wchar_t* name);
    virtual ~CEvent();

    const String::CSmartString<wchar_t>& GetName() const { return m_name; }
    void Stop() { m_bStopped = true; }
    bool IsStopped() const { return m_bStopped; }

    void SetParameter(String::CSmartString<wchar_t> name, String::CSmartString<wchar_t> value);
    // A parameter never set reads as the null string.
    String::CSmartString<wchar_t> GetParameter(String::CSmartString<wchar_t> name) const;

private:
    String::CSmartString<wchar_t> m_name;
    bool m_bStopped;
    std::map<String::CSmartString<wchar_t>, String::CSmartString<wchar_t>> m_parameters;
};

} // namespace EventSystem
} // namespace Quenta
