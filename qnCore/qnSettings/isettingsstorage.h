// A store of settings: wide-string keys (absolute "/" paths) to wide-string values.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <functional>
#include <set>

namespace Quenta {

class ISettingsStorage
{
public:
    typedef String::CSmartString<wchar_t> TString;
    typedef std::set<TString> TKeySet;
    // The new value made of the stored one; found tells whether there was one.
    typedef std::function<TString(const TString& value, bool found)> TUpdate;

    virtual ~ISettingsStorage() {}
    virtual void Clear() = 0;
    virtual bool HasValue(const TString& key) = 0;
    // Sets found; the null string when the key is missing.
    virtual TString GetValue(const TString& key, bool& found) = 0;
    virtual void SetValue(const TString& key, const TString& value) = 0;
    // A missing key is no error.
    virtual void RemoveValue(const TString& key) = 0;
    virtual void Flush() = 0;
    // Adds every key of the storage to the set.
    virtual void ListKeys(TKeySet& keys) = 0;
    // Sets the value that update makes of the stored one; a storage that other processes write
    // as well reads and writes it in one step, so that no other writer's update is lost.
    // Answers the new value.
    virtual TString UpdateValue(const TString& key, const TUpdate& update)
    {
        bool found = false;
        const TString current = GetValue(key, found);
        const TString value = update(current, found);
        SetValue(key, value);
        return value;
    }
};

} // namespace Quenta
