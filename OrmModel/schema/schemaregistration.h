// The registration calls of the project model schema, one per kind of element: each takes the
// element's property tag as its template argument, passes its arguments on unchanged and adds
// the tag's static type as the last one.
#pragma once

#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationfieldmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/modelMap/modelObjects/indexmap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/modelMap/modelObjects/modulemap.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnString/smartstring.h>

namespace OrmModel
{
namespace Schema
{

using Quenta::Orm::StaticTypeOf;
using Quenta::Orm::ModelMap::CAssociationAliasMap;
using Quenta::Orm::ModelMap::CAssociationFieldMap;
using Quenta::Orm::ModelMap::CAssociationMap;
using Quenta::Orm::ModelMap::CEntityMap;
using Quenta::Orm::ModelMap::CFieldMap;
using Quenta::Orm::ModelMap::CIndexMap;
using Quenta::Orm::ModelMap::CModelMap;
using Quenta::Orm::ModelMap::CModuleMap;
typedef String::CSmartString<wchar_t> WString;

// The default text of every column: the system's null text.
inline WString NullText()
{
    return WString(static_cast<const wchar_t*>(nullptr));
}

template <class Tag> CModuleMap& AddModule(CModelMap& map, WString name)
{
    return map.AddModule(name, StaticTypeOf<Tag>());
}

template <class Tag> CEntityMap& AddEntity(CModuleMap& module, WString name)
{
    return module.AddEntity(name, StaticTypeOf<Tag>());
}

template <class Tag>
CFieldMap& AddPrimaryKeyField(CEntityMap& entity, WString name, WString dataType, int size,
                              bool bAllowsNull, bool bAutoIncrement)
{
    return entity.AddPrimaryKeyField(name, dataType, size, bAllowsNull, bAutoIncrement,
                                     StaticTypeOf<Tag>());
}

template <class Tag>
CFieldMap& AddField(CEntityMap& entity, WString name, WString dataType, int size, bool bAllowsNull,
                    WString defaultValue)
{
    return entity.AddField(name, dataType, size, bAllowsNull, defaultValue, StaticTypeOf<Tag>());
}

template <class Tag>
CAssociationAliasMap& AddInverseAlias(CAssociationMap& association, WString name)
{
    return association.AddInverseAlias(name, StaticTypeOf<Tag>());
}

template <class Tag> CAssociationAliasMap& AddOwnerAlias(CAssociationMap& association, WString name)
{
    return association.AddOwnerAlias(name, StaticTypeOf<Tag>());
}

template <class Tag>
CAssociationFieldMap& AddAssociationField(CAssociationMap& association, WString name,
                                          const CFieldMap& targetColumn)
{
    return association.AddField(name, targetColumn, StaticTypeOf<Tag>());
}

template <class Tag> CIndexMap& AddIndex(CEntityMap& entity, WString name, bool bUnique)
{
    return entity.AddIndex(name, bUnique, StaticTypeOf<Tag>());
}

// Associations carry the empty name: a unique key reaches its association by position.
inline const CAssociationMap& OwnedAssociation(const CEntityMap& entity, unsigned int position)
{
    return entity.GetOwnerAssociationList().GetByPosition(position);
}

} // namespace Schema
} // namespace OrmModel
