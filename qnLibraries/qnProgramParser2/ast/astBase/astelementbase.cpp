#include <qnLibraries/qnProgramParser2/ast/astBase/astelementbase.h>

#include <qnCore/qnString/stringconversions.h>

namespace ProgramParser2 {

String::CSmartString<wchar_t> CAstElementBase::DebugPropertiesToString(bool bIncludeEmpty) const
{
    String::CSmartString<wchar_t> result;
    for (auto* const* pSlot = GetProperties(); *pSlot != nullptr; ++pSlot) {
        const String::CSmartString<wchar_t> name = (*pSlot)->GetName();
        const String::CSmartString<wchar_t> value = (*pSlot)->GetValue();
        if (!bIncludeEmpty && value.IsNullOrEmpty())
            continue;
        if (!result.IsEmpty())
            result += L",";
        result.AppendFormat(L"%ts='%ts'", name.c_str(), value.c_str());
    }
    return result;
}

bool CAstElementBase::IsElementType(const wchar_t* type) const
{
    return GetElementType() == type;
}

bool CAstElementBase::IsElementType(const char* type) const
{
    return GetElementType() == String::ConvertToWide(type).c_str();
}

String::CSmartString<wchar_t> CAstElementBase::ToDebugString(bool bIncludeEmpty) const
{
    String::CSmartString<wchar_t> result(L"`");
    result += GetElementType();
    result += L"` [";
    result += DebugPropertiesToString(bIncludeEmpty);
    result += L"]";
    return result;
}

} // namespace ProgramParser2
