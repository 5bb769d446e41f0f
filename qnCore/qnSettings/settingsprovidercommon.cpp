/*
 * Turns typed reads and writes into text ones: the other overloads convert their default or value
 * to a wide text and end in the TString overload, which calls the settings object. A default thus
 * takes the same way through text as a stored value and is parsed back by the same code.
 */
#include <qnCore/qnSettings/settingsprovidercommon.h>

#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnTime/time.h>

#include <boost/lexical_cast.hpp>

#include <limits>
#include <string>

namespace Quenta {

namespace {

// The int GetValue answers this when the text is null, instead of parsing it.
const int kNoValueInt = 0x7ffffffe;

CSettingsProviderCommon::TString Wide(const char* text)
{
    return String::ConvertToWide(text);
}

} // namespace

CSettingsProviderCommon::TString CSettingsProviderCommon::ConvertDoubleToString(double value)
{
    // The largest double stands for no value and becomes the null text.
    if (value == std::numeric_limits<double>::max())
        return TString(static_cast<const wchar_t*>(nullptr));
    // lexical_cast writes enough digits to read the same number back: 0.1 becomes
    // 0.10000000000000001.
    return Wide(boost::lexical_cast<std::string>(value).c_str());
}

CSettingsProviderCommon::TString CSettingsProviderCommon::GetValue(const TString& key,
                                                                   const TString& defaultValue)
{
    // CSettings hides this overload with its own of the same parameters, so the qualified call
    // reaches the storage lookup instead of coming back here.
    return m_pSettings->CSettings::GetValue(key, defaultValue);
}

CSettingsProviderCommon::TString CSettingsProviderCommon::GetValue(const TString& key,
                                                                   const wchar_t* defaultValue)
{
    return GetValue(key, TString(defaultValue));
}

CSettingsProviderCommon::TNarrow CSettingsProviderCommon::GetValue(const TString& key,
                                                                   const TNarrow& defaultValue)
{
    return String::ConvertToNarrow(GetValue(key, String::ConvertToWide(defaultValue)));
}

CSettingsProviderCommon::TNarrow CSettingsProviderCommon::GetValue(const TString& key,
                                                                   const char* defaultValue)
{
    return GetValue(key, TNarrow(defaultValue));
}

bool CSettingsProviderCommon::GetValue(const TString& key, bool defaultValue)
{
    return GetValue(key, String::ConvertBoolToString(defaultValue)).ToBool();
}

int CSettingsProviderCommon::GetValue(const TString& key, int defaultValue)
{
    const TString text = GetValue(key, String::ConvertNullableIntToString(defaultValue));
    if (text.IsNull())
        return kNoValueInt;
    return int(text.ToLong(true));
}

double CSettingsProviderCommon::GetValue(const TString& key, double defaultValue)
{
    return GetValue(key, ConvertDoubleToString(defaultValue)).ToDouble(true);
}

CTime CSettingsProviderCommon::GetValue(const TString& key, const CTime& defaultValue)
{
    // One format both writes the default and parses the text, so a default comes back only as
    // exactly as the format can write it.
    const TString format = Quenta::Orm::GetDateTimeFormat();
    const TString text = GetValue(key, defaultValue.Format(format.c_str()));
    return CTime::Parse(format.c_str(), text.c_str());
}

void CSettingsProviderCommon::SetValue(const TString& key, const CTime& value)
{
    // Uses the format GetValue parses with; the temporary that holds it lives until the whole call
    // ends.
    SetValue(key, value.Format(Quenta::Orm::GetDateTimeFormat().c_str()));
}

void CSettingsProviderCommon::SetValue(const TString& key, const TString& value)
{
    m_pSettings->CSettings::SetValue(key, value);
}

void CSettingsProviderCommon::SetValue(const TString& key, const wchar_t* value)
{
    SetValue(key, TString(value));
}

void CSettingsProviderCommon::SetValue(const TString& key, const TNarrow& value)
{
    SetValue(key, String::ConvertToWide(value));
}

void CSettingsProviderCommon::SetValue(const TString& key, const char* value)
{
    SetValue(key, TNarrow(value));
}

void CSettingsProviderCommon::SetValue(const TString& key, bool value)
{
    SetValue(key, String::ConvertBoolToString(value));
}

void CSettingsProviderCommon::SetValue(const TString& key, int value)
{
    SetValue(key, String::ConvertNullableIntToString(value));
}

void CSettingsProviderCommon::SetValue(const TString& key, double value)
{
    // The largest double is handed on as a null text, not as a number.
    SetValue(key, ConvertDoubleToString(value));
}

} // namespace Quenta
