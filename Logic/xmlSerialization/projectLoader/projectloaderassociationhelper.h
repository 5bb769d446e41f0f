// Fills in the field names that an association element leaves out: the foreign key of the from
// entity by the naming rules, the primary key of the to entity (made from the configuration's
// template when it has none).
#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{
class CEntity;
} // namespace OrmModel

namespace XmlSerialization
{

class CProjectLoaderAssociationHelper
{
public:
    typedef OrmModel::TSingle<OrmModel::CEntity> TEntity;
    typedef String::CSmartString<wchar_t> WString;

    // Nothing when both names are filled; the from name first, then the to name.
    static void ProcessMissingAssociationFields(Quenta::Orm::IOrmEntityManager& entityManager,
                                                TEntity from, TEntity to, WString& fromField,
                                                WString& toField);
    // "<To>_<key>", then its snake forms with capital runs kept and split.
    static void ProcessMissingAssociationFieldFrom(Quenta::Orm::IOrmEntityManager& entityManager,
                                                   TEntity from, TEntity to, WString& fromField,
                                                   WString& toField);
    // The to entity's single primary key, else an "id" field from the template.
    static void ProcessMissingAssociationFieldTo(Quenta::Orm::IOrmEntityManager& entityManager,
                                                 TEntity from, TEntity to, WString& fromField,
                                                 WString& toField);
};

} // namespace XmlSerialization
