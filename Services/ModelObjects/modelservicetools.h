// What the model editing services share: cell encoding of ids and flags, translated and
// formatted texts, validation findings, removal questions and the core-attribute tables.
#pragma once

#include <qnCore/qnServices/dataCommand/datacommandresult.h>
#include <qnCore/qnServices/utils/validatorresult.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Quenta
{
namespace Services
{
class CContainerDatapack;
class CDatapack;
class CDatapackRow;
} // namespace Services
} // namespace Quenta

namespace Services
{

class ICoreAttributesService;

// The background colour that the module and region datapacks give an object without one.
String::CSmartString<wchar_t> GetDefaultBackgroundColor();

namespace ModelServiceTools
{

typedef String::CSmartString<wchar_t> WString;

// The program-wide "no value" of ids.
const std::int32_t kNoId = 0x7ffffffe;

WString NullText();
// Decimal text; the no-value id gives the null text.
WString IdText(std::int32_t id);
// The null text reads as no value; other text as its leading decimal number (0 without one),
// clamped to 32 bits.
std::int32_t ReadId(const WString& text);
// "true"/"yes" and "false"/"no" in any case, else whether the leading number is above 0.
bool ReadBool(const WString& text);
// The current value of a row's cell.
WString Current(Quenta::Services::CDatapackRow& row, const wchar_t* column);
std::int32_t CurrentId(Quenta::Services::CDatapackRow& row, const wchar_t* column);
// Whether the row has the cell and the editor changed it.
bool IsEdited(Quenta::Services::CDatapackRow& row, const wchar_t* column);
// Sets a cell's current and original value.
void SetCell(Quenta::Services::CDatapackRow& row, const wchar_t* column, const WString& value);

// The text translated with the service class as context.
WString Tr(const char* context, const wchar_t* text);
// Each "%ts" of the format in turn replaced by the next argument; nothing else is read, so a
// translated format cannot reach for arguments that are not there.
WString FormatText(const WString& format, std::initializer_list<WString> args);

// Appends an error item, creating the result at the first finding.
void AddError(Quenta::Services::CValidatorResultHolder& result, const wchar_t* column,
              const WString& text);
// When the check failed, appends the text translated with the service class as context, its
// "%ts" filled by the names.
void AddErrorIf(bool bFailed, Quenta::Services::CValidatorResultHolder& result,
                const wchar_t* column, const char* context, const wchar_t* text,
                std::initializer_list<WString> names = {});
// A removal question: "caption" and "message".
Quenta::Services::CDataCommandResultHolder Confirmation(const WString& caption,
                                                        const WString& message);
// The question translated with the service class as context, its "%ts" filled by the names.
Quenta::Services::CDataCommandResultHolder Confirmation(const wchar_t* caption, const char* context,
                                                        const wchar_t* question,
                                                        std::initializer_list<WString> names);
// Whether the text is that value; the null text is none.
bool IsText(const WString& text, const wchar_t* value);
// The text, or empty text for the null text.
const wchar_t* TextOrEmpty(const WString& text);

// One row of a service's core-attribute table; a null caption shows the column name.
struct stCoreAttribute {
    const wchar_t* name;
    const wchar_t* type;
    const wchar_t* caption;
    const wchar_t* helpText;
};
typedef std::vector<stCoreAttribute> TCoreAttributes;

// A fresh non-strict datapack for the service's own generator.
boost::shared_ptr<Quenta::Services::CContainerDatapack> NewServiceDatapack();
// The core rows of the attribute table from the generated service datapack.
void AppendCoreAttributeRows(ICoreAttributesService& service,
                             Quenta::Services::CDatapack& serviceDatapack,
                             Quenta::Services::CDatapack& coreDatapack,
                             const TCoreAttributes& attributes, const char* context);
// The attribute that the change request's root row names.
WString RequestedAttribute(Quenta::Services::CDatapack& coreDatapack);
bool IsCoreAttribute(const TCoreAttributes& attributes, const WString& name);
// A validation of a name that is no core attribute of the service.
Quenta::Services::CValidatorResultHolder UnknownAttributeResult(const WString& name,
                                                                const char* context);
// Throws for a name that is no core attribute of the service.
void RequireCoreAttribute(const TCoreAttributes& attributes, const WString& name);
// Copies the edited value into the generated datapack's first row and answers that row;
// throws "Entity datapack doesn't containd data" when the generator made no row.
boost::shared_ptr<Quenta::Services::CDatapackRow>
ApplyCoreChange(ICoreAttributesService& service, Quenta::Services::CDatapack& coreDatapack,
                Quenta::Services::CDatapack& serviceDatapack);

} // namespace ModelServiceTools
} // namespace Services
