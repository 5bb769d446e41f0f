/*
 * Keeps one text as UTF-8, as a wide string or as both, with m_state telling which of the two
 * fields is current. A setter stores one form and marks just that one as valid; the strict getters
 * convert the missing form on demand, keep it and move the state to StateBoth. Comparisons and
 * number parsing go through those getters, so even a const call can write the mutable fields, and
 * can throw on text that does not convert.
 */
#include "universalstringholder.h"

#include "stringconversions.h"

#include <cfloat>
#include <climits>
#include <cwchar>

namespace String {

namespace {

const CSmartString<wchar_t>& WideNull()
{
    // Allocated once and never deleted, so a reference handed out for an unset holder stays valid
    // even during static destruction.
    static const CSmartString<wchar_t>* const value =
        new CSmartString<wchar_t>(CNullString<wchar_t>::Instance());
    return *value;
}

const CSmartString<char>& NarrowNull()
{
    static const CSmartString<char>* const value =
        new CSmartString<char>(CNullString<char>::Instance());
    return *value;
}

// Made during static initialisation, so reads after start-up never race on them.
[[maybe_unused]] const bool g_nullsReady = (WideNull(), NarrowNull(), true);

} // namespace

CUniversalStringHolder::CUniversalStringHolder() : m_state(StateNone) {}

CUniversalStringHolder::CUniversalStringHolder(const CSmartString<wchar_t>& wide)
    : m_state(StateWide), m_wide(wide)
{
}

CUniversalStringHolder::CUniversalStringHolder(const CSmartString<char>& narrow)
    : m_state(StateNarrow), m_narrow(narrow)
{
}

CUniversalStringHolder::CUniversalStringHolder(const CUniversalStringHolder& other)
    : m_state(other.m_state), m_narrow(other.m_narrow), m_wide(other.m_wide)
{
}

CUniversalStringHolder& CUniversalStringHolder::operator=(const CUniversalStringHolder& other)
{
    m_state = other.m_state;
    // Both fields are copied whatever the state, so a form the source has already converted need
    // not be converted again.
    m_narrow.AssignBuffer(other.m_narrow);
    m_wide.AssignBuffer(other.m_wide);
    return *this;
}

CUniversalStringHolder::~CUniversalStringHolder() {}

void CUniversalStringHolder::SetWide(const CSmartString<wchar_t>& wide)
{
    m_wide.AssignBuffer(wide);
    // The narrow field may still hold the previous text; StateWide alone keeps it from being read
    // until GetNarrow converts again and overwrites it.
    m_state = StateWide;
}

void CUniversalStringHolder::SetWide(const wchar_t* wide)
{
    m_wide = CSmartString<wchar_t>(wide);
    m_state = StateWide;
}

void CUniversalStringHolder::SetNarrow(const CSmartString<char>& narrow)
{
    m_narrow.AssignBuffer(narrow);
    m_state = StateNarrow;
}

void CUniversalStringHolder::SetNarrow(const char* narrow)
{
    m_narrow = CSmartString<char>(narrow);
    m_state = StateNarrow;
}

const CSmartString<wchar_t>& CUniversalStringHolder::GetWide() const
{
    if (HasWide())
        return m_wide;
    if (m_state == StateNarrow) {
        // Converting into a local first means that a throw leaves m_wide and m_state as they were.
        // The state moves last, once both fields are filled.
        const CSmartString<wchar_t> converted = ConvertToWide(m_narrow, "UTF-8");
        m_wide = converted;
        m_state = StateBoth;
        return m_wide;
    }
    return WideNull();
}

const CSmartString<char>& CUniversalStringHolder::GetNarrow() const
{
    if (HasNarrow())
        return m_narrow;
    if (m_state == StateWide) {
        const CSmartString<char> converted = ConvertToNarrow(m_wide, "UTF-8");
        m_narrow = converted;
        m_state = StateBoth;
        return m_narrow;
    }
    return NarrowNull();
}

CSmartString<wchar_t> CUniversalStringHolder::GetWideLenient() const
{
    // Just a lone narrow form needs converting here; in the other states GetWide returns the kept
    // form or the null string without a conversion that could throw.
    if (m_state != StateNarrow)
        return GetWide();
    bool bReplaced = false;
    const CSmartString<wchar_t> converted = ConvertToWideLenient(m_narrow, &bReplaced);
    if (!bReplaced) {
        m_wide = converted;
        m_state = StateBoth;
    }
    return converted;
}

CSmartString<char> CUniversalStringHolder::GetNarrowLenient() const
{
    if (m_state != StateWide)
        return GetNarrow();
    bool bReplaced = false;
    const CSmartString<char> converted = ConvertToNarrowLenient(m_wide, &bReplaced);
    if (!bReplaced) {
        m_narrow = converted;
        m_state = StateBoth;
    }
    return converted;
}

std::int32_t CUniversalStringHolder::ToLong(bool bNullAsNoValue) const
{
    const CSmartString<wchar_t>& wide = GetWide();
    // The no-value number is 2147483646, one below the largest 32-bit value, so it differs from
    // the 2147483647 that a too large number is clamped to.
    if (bNullAsNoValue && wide.IsNull())
        return 0x7ffffffe;
    return static_cast<std::int32_t>(string_trait<wchar_t>::ToLong(wide.c_str(), 10));
}

double CUniversalStringHolder::ToDouble(bool bNullAsNoValue) const
{
    const CSmartString<wchar_t>& wide = GetWide();
    if (bNullAsNoValue && wide.IsNull())
        return DBL_MAX;
    return string_trait<wchar_t>::ToDouble(wide.c_str());
}

bool CUniversalStringHolder::operator==(const wchar_t* text) const
{
    return text && GetWide() == text;
}

bool CUniversalStringHolder::operator==(const CSmartString<wchar_t>& text) const
{
    return GetWide() == text;
}

bool CUniversalStringHolder::operator==(const char* text) const
{
    return text && GetNarrow() == text;
}

bool CUniversalStringHolder::operator==(const CSmartString<char>& text) const
{
    return GetNarrow() == text;
}

bool CUniversalStringHolder::operator==(const CUniversalStringHolder& other) const
{
    // Comparing a holder with itself works too: the first call may convert and set StateBoth, and
    // the second then returns the same field without touching it.
    const CSmartString<wchar_t>& theirs = other.GetWide();
    return GetWide() == theirs;
}

} // namespace String
