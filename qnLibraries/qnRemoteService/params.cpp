#include <qnLibraries/qnRemoteService/params.h>

#include <qnLibraries/qnRemoteService/remotestructbase.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnDataStructures/stringStructure/stringdatadecoder.h>
#include <qnCore/qnDataStructures/stringStructure/stringdataencoder.h>

#include <cstring>

namespace Quenta {
namespace RemoteService {

const char* const kPasswordParameterName = "QN-Password";

namespace {

// A fixed width, so the mask tells nothing of the password's length.
const char kPasswordMask[] = "********";

bool SameBytes(const String::CSmartString<char>& a, const String::CSmartString<char>& b)
{
    return a.GetLength() == b.GetLength() &&
           std::memcmp(a.c_str(), b.c_str(), std::size_t(a.GetLength())) == 0;
}

} // namespace

String::CUniversalStringHolder& stParams::operator[](String::CSmartString<char> name)
{
    return TBase::operator[](name);
}

int stParams::Erase(const String::CSmartString<char>& name)
{
    return static_cast<int>(erase(name));
}

bool stParams::operator==(const stParams& other) const
{
    if (size() != other.size())
        return false;
    for (const_iterator a = begin(), b = other.begin(); a != end(); ++a, ++b) {
        if (!SameBytes(a->first, b->first))
            return false;
        if (!(a->second.GetWideLenient() == b->second.GetWideLenient()))
            return false;
    }
    return true;
}

String::CSmartString<char> stParams::ToString() const
{
    String::CSmartString<char> text("");
    for (const value_type& entry : *this) {
        text.Append(entry.first);
        text.Append(": ", 2);
        if (entry.first == kPasswordParameterName)
            text.Append(kPasswordMask);
        else if (!entry.second.IsUnset())
            text.Append(entry.second.GetNarrowLenient());
        text.Append("\n", 1);
    }
    return text;
}

void stParams::ReadFromStringData(CStringDataDecoder& decoder, stRemoteStructBase& record)
{
    const int count = decoder.DeserializeInt();
    // Every pair takes at least the four bytes of two empty items.
    if (count > decoder.GetRemainingLength() / 4) {
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     L"Ivalid serialize string. Invalid parameter count [%d]", count));
    }
    for (int i = 0; i < count; ++i) {
        const String::CSmartString<char> name = decoder.DeserializeStringA();
        const String::CSmartString<char> value = decoder.DeserializeStringA();
        record.params[name].SetNarrow(value);
    }
}

void stParams::WriteToStringData(CStringDataEncoder& encoder) const
{
    encoder.SerializeInt(static_cast<int>(size()));
    for (const value_type& entry : *this) {
        encoder.SerializeStringA(entry.first);
        if (entry.second.HasWide())
            encoder.SerializeStringW(entry.second.GetWide());
        else if (entry.second.HasNarrow())
            encoder.SerializeStringA(entry.second.GetNarrow());
        else
            encoder.SerializeStringA(String::CSmartString<char>(""));
    }
}

} // namespace RemoteService
} // namespace Quenta
