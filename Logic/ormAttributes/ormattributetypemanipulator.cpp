#include <Logic/ormAttributes/ormattributetypemanipulator.h>

#include <OrmModel/Behaviors/ormattributedatatype.h>
#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/ormAttribute/repositoryattributetype.h>

#include <qnCore/qnCommon/exception.h>

#include <climits>

namespace Logic
{

COrmAttributeTypeManipulator::TTypes
COrmAttributeTypeManipulator::GetAvailableChilds(Quenta::Orm::IOrmEntityManager& manager,
                                                 OrmModel::TSingle<OrmModel::CAttributeType> type)
{
    if (type.IsEmpty())
        return TTypes();
    OrmModel::CAttributeTypeRepository& repository =
        OrmModel::FetchRepository<OrmModel::CAttributeTypeRepository>(manager);
    const COrmAttributeDataType dataType = type->GetDataType();
    if (!dataType.IsContainer())
        return TTypes();
    if (!dataType.IsTypeReference())
        return repository.GetChildrenSortedByName(type);
    OrmModel::TSingle<OrmModel::CAttributeType> referred = type->GetReferredAttributeType(false);
    if (referred.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Unknown attribute type for enumerating child [%ts]", L"(NULL)"));
    }
    // The reference is followed one step: only the referred type's class decides.
    const COrmAttributeDataType referredType = referred->GetDataType();
    if (referredType.IsGroup())
        return repository.GetChildrenSortedByName(referred);
    if (referredType.IsStruct()) {
        TTypes single;
        single.Add(referred.Get());
        return single;
    }
    QN_THROW(Quenta::exception(true)
             << Quenta::MakeErrorMessage(L"Unknown attribute type for enumerating child [%ts]",
                                         referredType.ToString().c_str()));
}

COrmAttributeTypeManipulator::TTypes
COrmAttributeTypeManipulator::GetAvailableChilds(Quenta::Orm::IOrmEntityManager& manager,
                                                 long attributeTypeId)
{
    if (attributeTypeId < INT_MIN || attributeTypeId > INT_MAX)
        return TTypes();
    return GetAvailableChilds(
        manager, OrmModel::FetchRepository<OrmModel::CAttributeTypeRepository>(manager).GetById(
                     static_cast<int>(attributeTypeId)));
}

} // namespace Logic
