#include <Services/ModelObjects/modelservicetools.h>

#include <Services/ModelObjects/icoreattributesservice.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>
#include <qnCore/qnString/smartstringconvert.h>
#include <qnCore/qnTranslation/translation.h>

#include <climits>
#include <cwchar>
#include <string>

namespace Services
{

String::CSmartString<wchar_t> GetDefaultBackgroundColor()
{
    return String::CSmartString<wchar_t>(L"");
}

namespace ModelServiceTools
{

WString NullText()
{
    return WString(static_cast<const wchar_t*>(nullptr));
}

WString IdText(std::int32_t id)
{
    return String::ConvertNullableIntToString(id);
}

std::int32_t ReadId(const WString& text)
{
    if (text.IsNull())
        return kNoId;
    const long value = std::wcstol(text.c_str(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

bool ReadBool(const WString& text)
{
    if (text.IsNull())
        return false;
    return text.ToBool();
}

WString Current(Quenta::Services::CDatapackRow& row, const wchar_t* column)
{
    return row.GetValue(WString(column), false);
}

std::int32_t CurrentId(Quenta::Services::CDatapackRow& row, const wchar_t* column)
{
    return ReadId(Current(row, column));
}

bool IsEdited(Quenta::Services::CDatapackRow& row, const wchar_t* column)
{
    const WString name(column);
    return row.HasValue(name) && row.IsModified(name);
}

void SetCell(Quenta::Services::CDatapackRow& row, const wchar_t* column, const WString& value)
{
    row.SetValueEx(WString(column), value, value);
}

WString Tr(const char* context, const wchar_t* text)
{
    return Quenta::CTranslations::Instance().Translate(context, text);
}

WString FormatText(const WString& format, std::initializer_list<WString> args)
{
    const std::wstring text = format.IsNull() ? std::wstring() : std::wstring(format.c_str());
    std::wstring out;
    auto arg = args.begin();
    std::size_t pos = 0;
    for (;;) {
        const std::size_t mark = text.find(L"%ts", pos);
        if (mark == std::wstring::npos || arg == args.end()) {
            out += text.substr(pos);
            break;
        }
        out += text.substr(pos, mark - pos);
        if (!arg->IsNull())
            out += arg->c_str();
        ++arg;
        pos = mark + 3;
    }
    return WString(out.c_str());
}

void AddError(Quenta::Services::CValidatorResultHolder& result, const wchar_t* column,
              const WString& text)
{
    result.CreateIfEmpty();
    result->AddMessageFormat(Quenta::Services::enmValidatorError, WString(column), L"%ls",
                             text.IsNull() ? L"" : text.c_str());
}

void AddErrorIf(bool bFailed, Quenta::Services::CValidatorResultHolder& result,
                const wchar_t* column, const char* context, const wchar_t* text,
                std::initializer_list<WString> names)
{
    if (!bFailed)
        return;
    const WString translated = Tr(context, text);
    AddError(result, column, names.size() == 0 ? translated : FormatText(translated, names));
}

Quenta::Services::CDataCommandResultHolder Confirmation(const WString& caption,
                                                        const WString& message)
{
    Quenta::Services::CDataCommandResultHolder result;
    result.CreateIfEmpty();
    result->SetParam(WString(L"caption"), caption);
    result->SetParam(WString(L"message"), message);
    return result;
}

Quenta::Services::CDataCommandResultHolder Confirmation(const wchar_t* caption, const char* context,
                                                        const wchar_t* question,
                                                        std::initializer_list<WString> names)
{
    return Confirmation(WString(caption), FormatText(Tr(context, question), names));
}

bool IsText(const WString& text, const wchar_t* value)
{
    return !text.IsNull() && text == value;
}

const wchar_t* TextOrEmpty(const WString& text)
{
    return text.IsNull() ? L"" : text.c_str();
}

boost::shared_ptr<Quenta::Services::CContainerDatapack> NewServiceDatapack()
{
    return Quenta::Services::CContainerDatapack::Create(false);
}

void AppendCoreAttributeRows(ICoreAttributesService& service,
                             Quenta::Services::CDatapack& serviceDatapack,
                             Quenta::Services::CDatapack& coreDatapack,
                             const TCoreAttributes& attributes, const char* context)
{
    for (const stCoreAttribute& attribute : attributes) {
        service.CreateCoreAttributesRowFromServiceDatapackData(
            serviceDatapack, coreDatapack, WString(attribute.name), WString(attribute.type),
            attribute.caption ? WString(attribute.caption) : NullText(),
            Tr(context, attribute.helpText));
    }
}

WString RequestedAttribute(Quenta::Services::CDatapack& coreDatapack)
{
    return coreDatapack.GetRootRow()->GetValue(WString(L"name"), false);
}

bool IsCoreAttribute(const TCoreAttributes& attributes, const WString& name)
{
    if (name.IsNull())
        return false;
    for (const stCoreAttribute& attribute : attributes) {
        if (name == attribute.name)
            return true;
    }
    return false;
}

Quenta::Services::CValidatorResultHolder UnknownAttributeResult(const WString& name,
                                                                const char* context)
{
    Quenta::Services::CValidatorResultHolder result;
    AddError(result, name.IsNull() ? L"" : name.c_str(),
             FormatText(Tr(context, L"Unknown attribute [%ts]."), {name}));
    return result;
}

void RequireCoreAttribute(const TCoreAttributes& attributes, const WString& name)
{
    if (!IsCoreAttribute(attributes, name)) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Unknown core attribute [%ls]",
                                             name.IsNull() ? L"(NULL)" : name.c_str()));
    }
}

boost::shared_ptr<Quenta::Services::CDatapackRow>
ApplyCoreChange(ICoreAttributesService& service, Quenta::Services::CDatapack& coreDatapack,
                Quenta::Services::CDatapack& serviceDatapack)
{
    if (serviceDatapack.GetRowsCount() == 0) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Entity datapack doesn't containd data"));
    }
    service.CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(coreDatapack,
                                                                       serviceDatapack);
    return serviceDatapack.GetRootRow()->GetChildRow(0);
}

} // namespace ModelServiceTools
} // namespace Services
