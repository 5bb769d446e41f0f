// Fills in the field names that an association element leaves out: the foreign key of the from
// entity by the naming rules, the primary key of the to entity (made from the configuration's
// template when it has none). A to entity that is a child of single-table inheritance keeps its
// rows, and so its key, in its root's table: the key is looked for up to that root.
#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnString/smartstring.h>

#include <vector>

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
    // The single primary key of the to entity or of the nearest single-table ancestor that has
    // one, else an "id" field from the template in the table's root.
    static void ProcessMissingAssociationFieldTo(Quenta::Orm::IOrmEntityManager& entityManager,
                                                 TEntity from, TEntity to, WString& fromField,
                                                 WString& toField);
    // The entity and the ancestors whose table holds its rows, nearest first: each step up goes
    // to the parent of a single-table hierarchy (its type taken from the nearest ancestor that
    // names one), and stops at any other.
    static std::vector<TEntity> SharedTableChain(TEntity entity);
    // The entity of the chain that has every named field, nearest first; the entity itself when
    // none has them all.
    static TEntity ReferencedFieldsHolder(Quenta::Orm::IOrmEntityManager& entityManager,
                                          TEntity entity, const std::vector<WString>& names);
};

} // namespace XmlSerialization
