#include <qnOrm/modelMap/templateHolders/globalHolder/globalitemsholder.h>

#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/indexmap.h>
#include <qnOrm/modelMap/modelObjects/modulemap.h>
#include <qnOrm/utility/ormexception.h>

#include <qnCore/qnCommon/demangle.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

namespace
{

template <class T> constexpr TenmObjectType KindOf();
template <> constexpr TenmObjectType KindOf<CModuleMap>()
{
    return enmObjectTypeModule;
}
template <> constexpr TenmObjectType KindOf<CEntityMap>()
{
    return enmObjectTypeEntity;
}
template <> constexpr TenmObjectType KindOf<CIndexMap>()
{
    return enmObjectTypeIndex;
}
template <> constexpr TenmObjectType KindOf<CAssociationMap>()
{
    return enmObjectTypeAssociation;
}
template <> constexpr TenmObjectType KindOf<CAssociationAliasMap>()
{
    return enmObjectTypeAssociationAlias;
}

} // namespace

template <class T>
const T& GlobalItemsHolder::GetFromGlobalByName(const String::CSmartString<wchar_t>& name) const
{
    const GlobalItemKey key(KindOf<T>(), name);
    auto range = EqualRange(key);
    if (range.first == range.second)
        GetByKey(key); // throws the holder's failure
    const auto* pItem = dynamic_cast<const T*>(range.first->second);
    if (pItem == nullptr) {
        QN_THROW(MakeOrmException(L"Found object doesn't have required type",
                                  L"Error casting found object [%ts] to type [%s]", name.c_str(),
                                  Quenta::DemangleTypeName(typeid(T)).c_str()));
    }
    return *pItem;
}

template const CModuleMap&
GlobalItemsHolder::GetFromGlobalByName<CModuleMap>(const String::CSmartString<wchar_t>&) const;
template const CEntityMap&
GlobalItemsHolder::GetFromGlobalByName<CEntityMap>(const String::CSmartString<wchar_t>&) const;
template const CIndexMap&
GlobalItemsHolder::GetFromGlobalByName<CIndexMap>(const String::CSmartString<wchar_t>&) const;
template const CAssociationMap&
GlobalItemsHolder::GetFromGlobalByName<CAssociationMap>(const String::CSmartString<wchar_t>&) const;
template const CAssociationAliasMap& GlobalItemsHolder::GetFromGlobalByName<CAssociationAliasMap>(
    const String::CSmartString<wchar_t>&) const;

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
