#include <qnOrm/qql/constants/qqlDataTypes/qqldatatypes.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/nullstring.h>

#include <cwchar>

namespace Quenta {
namespace Orm {

namespace {

// Index i is the word of enumerator i + 1.
const wchar_t* const kWords[] = {L"string",   L"text", L"integer", L"double",
                                 L"datetime", L"date", L"bool"};
constexpr int kWordCount = static_cast<int>(sizeof(kWords) / sizeof(kWords[0]));

} // namespace

DataTypes::TenmColumnDataType TranslateColumnDataTypeStringToEnum(const wchar_t* word)
{
    if (word != nullptr) {
        if (word == String::CNullString<wchar_t>::Instance().c_str() ||
            std::wcscmp(word, L"(NULL)") == 0)
            return DataTypes::enmDataTypeString;
        for (int i = 0; i < kWordCount; ++i) {
            if (std::wcscmp(word, kWords[i]) == 0)
                return static_cast<DataTypes::TenmColumnDataType>(i + 1);
        }
    }
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                 L"Unknown QQL datatype [%ts]", word != nullptr ? word : L"(NULL)"));
}

String::CSmartString<wchar_t>
TranslateColumnDataTypeEnumToString(DataTypes::TenmColumnDataType type)
{
    const int value = static_cast<int>(type);
    if (value == DataTypes::enmDataTypeNone)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    if (value < 1 || value > kWordCount) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Missing convertor for datatype[%d] from enum to string.", value));
    }
    return String::CSmartString<wchar_t>(kWords[value - 1]);
}

} // namespace Orm
} // namespace Quenta
