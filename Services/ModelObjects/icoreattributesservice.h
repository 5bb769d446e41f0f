#pragma once

#include <qnCore/qnServices/utils/validatorresult.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
namespace Services
{
class CDatapack;
class CDatapackRow;
} // namespace Services
} // namespace Quenta

namespace Services
{

// An object's editable properties for a property editor (caption, name, type, value, help),
// built from the object's service datapack, and one edited property carried back into it.
class ICoreAttributesService
{
public:
    typedef String::CSmartString<wchar_t> WString;

    virtual ~ICoreAttributesService() = default;

    // The object's core rows appended to the caller's datapack ("caption", "name", "type",
    // "value", "helpText").

    virtual void GenerateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                Quenta::Services::CDatapack& coreDatapack,
                                                std::int32_t objectId) = 0;
    // The change request's root row names one attribute ("name") and its new "value"; the
    // object's own row check or row commit runs with it in place.
    virtual Quenta::Services::CValidatorResultHolder
    ValidateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                   Quenta::Services::CDatapack& changeRequest, std::int32_t objectId) = 0;
    virtual bool CommitCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                              Quenta::Services::CDatapack& changeRequest,
                                              std::int32_t objectId) = 0;

    // The change request's root-row "name" and "value" into the service datapack's first row.
    bool CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(
        Quenta::Services::CDatapack& coreDatapack, Quenta::Services::CDatapack& serviceDatapack);
    // A null caption shows the name; bool values are normalised to "true" and "false".
    boost::shared_ptr<Quenta::Services::CDatapackRow>
    CreateCoreAttributesRowFromServiceDatapackData(Quenta::Services::CDatapack& serviceDatapack,
                                                   Quenta::Services::CDatapack& coreDatapack,
                                                   WString strName, WString strType,
                                                   WString strCaption, WString strHelpText);
    // The column's values of the source rows joined by "|" as the row's "enumValues".
    bool SetEnumValuesFromDatapack(boost::shared_ptr<Quenta::Services::CDatapackRow> row,
                                   Quenta::Services::CDatapack& source, WString columnName);
};

} // namespace Services
