// Typed access to a settings object: UTF-8 strings, bool, int and double as texts.
#pragma once

#include <qnCore/qnSettings/isettingsprovider.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {

class CTime;

class CSettingsProviderCommon : public ISettingsProvider
{
public:
    typedef String::CSmartString<wchar_t> TString;
    typedef String::CSmartString<char> TNarrow;

    explicit CSettingsProviderCommon(CSettings* settings) : ISettingsProvider(settings) {}

    // A missing key gives back the default. C-string overloads keep a text default from
    // being taken for a bool.
    TString GetValue(const TString& key, const TString& defaultValue);
    TString GetValue(const TString& key, const wchar_t* defaultValue);
    TNarrow GetValue(const TString& key, const TNarrow& defaultValue);
    TNarrow GetValue(const TString& key, const char* defaultValue);
    bool GetValue(const TString& key, bool defaultValue);
    int GetValue(const TString& key, int defaultValue);
    double GetValue(const TString& key, double defaultValue);
    // Texts in the date-time format "%Y-%m-%d %H:%M:%S%F".
    CTime GetValue(const TString& key, const CTime& defaultValue);

    void SetValue(const TString& key, const TString& value);
    void SetValue(const TString& key, const wchar_t* value);
    void SetValue(const TString& key, const TNarrow& value);
    void SetValue(const TString& key, const char* value);
    void SetValue(const TString& key, bool value);
    void SetValue(const TString& key, int value);
    void SetValue(const TString& key, double value);
    void SetValue(const TString& key, const CTime& value);

    static TString ConvertDoubleToString(double value);
};

} // namespace Quenta
