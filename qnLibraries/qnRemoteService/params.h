// Named parameters of a remote call: an ordered map from a narrow name to a text value.
#pragma once

#include <qnLibraries/qnRemoteService/remotenameless.h>

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnString/universalstringholder.h>

#include <map>

namespace Quenta {

class CStringDataDecoder;
class CStringDataEncoder;

namespace RemoteService {

struct stRemoteStructBase;

// The parameter whose value no diagnostic text shows.
extern const char* const kPasswordParameterName;

struct stParams
    : public std::map<String::CSmartString<char>, String::CUniversalStringHolder, stRemoteNameLess>
{
    typedef std::map<String::CSmartString<char>, String::CUniversalStringHolder, stRemoteNameLess>
        TBase;

    // A missing name is inserted with an unset value first.
    String::CUniversalStringHolder& operator[](String::CSmartString<char> name);
    int Erase(const String::CSmartString<char>& name);
    bool IsEmpty() const { return empty(); }
    // Same names byte for byte and the same values in their wide form, walked in order.
    bool operator==(const stParams& other) const;
    bool operator!=(const stParams& other) const { return !(*this == other); }

    // "name: value\n" per entry, the password value masked.
    String::CSmartString<char> ToString() const;
    // The count, then name and value per entry, in the string-data format.
    void WriteToStringData(CStringDataEncoder& encoder) const;
    // Reads the count and the name/value items into the record's parameters; a count that
    // the bytes left cannot hold is refused before anything is read.
    static void ReadFromStringData(CStringDataDecoder& decoder, stRemoteStructBase& record);
};

} // namespace RemoteService
} // namespace Quenta
