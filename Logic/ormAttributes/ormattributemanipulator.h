#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{
class CAttribute;
class CAttributeType;
class CProjectCfg;
} // namespace OrmModel

namespace Logic
{

// The operations that find and build the ORM-attribute trees of model objects through an entity
// manager: roots and their types, children one at a time or along a path of types, values, keys,
// the order of siblings and removal with the structs and containers that become empty.
class COrmAttributeManipulator
{
public:
    typedef Quenta::Orm::IOrmEntityManager TEm;
    typedef Quenta::Orm::COrmObjectSingleContainer TObject;
    typedef OrmModel::TSingle<OrmModel::CAttribute> TAttribute;
    typedef OrmModel::TSingle<OrmModel::CAttributeType> TType;
    typedef OrmModel::TSingle<OrmModel::CProjectCfg> TCfg;
    typedef String::CSmartString<wchar_t> WString;

    enum TenmMoveType {
        MoveUp = 0,
        MoveDown = 1,
        MoveLast = 2,
        MoveFirst = 3,
    };

    // Root attribute and root attribute type.
    static TAttribute GetObjectRootAttribute(TEm& em, TObject object);
    // Creates and stores the root in a transaction of its own, rolled back when anything fails.
    static TAttribute GetOrCreateObjectRootAttribute(TEm& em, TObject object);
    static TAttribute GetOrCreateObjectRootAttribute(TEm& em, const char* staticObjectType,
                                                     int32_t objectId);
    // A missing root type is created as a "struct" and stored at once.
    static TType GetRootAttributeType(TEm& em, TCfg projectCfg, const char* staticObjectType);
    static TType GetRootAttributeType(TEm& em, TCfg projectCfg, TObject object);
    static TType GetRootAttributeType(TEm& em, TObject object);

    // Child attributes.
    static TAttribute CreateChildAttribute(TEm& em, TAttribute parent, TType attributeType,
                                           bool bFlush);
    static TAttribute AddChildAttribute(TEm& em, int32_t parentId, int32_t attributeTypeId,
                                        bool bFlush);
    // A new chain of children along "/"-separated attribute-type ids; the last one created, the
    // parent for an empty path.
    static TAttribute AddChildAttributePath(TEm& em, TAttribute parent, WString path, bool bFlush);
    static TAttribute AddChildAttributePath(TEm& em, int32_t parentId, WString path, bool bFlush);
    static int32_t AddChildAttributePathWithValue(TEm& em, TAttribute parent, WString path,
                                                  WString value, bool bFlush);
    static int32_t AddChildAttributePathWithValue(TEm& em, int32_t parentId, WString path,
                                                  WString value, bool bFlush);
    // The first child of exactly that type; no query for a parent that was never stored.
    static TAttribute FindChildAttributeByType(TEm& em, TAttribute parent, TType attributeType);

    // Values, keys, order and removal.
    static int32_t SetAttributeValue(TEm& em, TAttribute attribute, WString value, bool bFlush);
    static int32_t SetAttributeValue(TEm& em, int32_t attributeId, WString value, bool bFlush);
    static bool SetAttributeKey(TEm& em, TAttribute attribute, WString key);
    static bool SetAttributeKey(TEm& em, int32_t attributeId, WString key);
    static bool MoveWithAtribute(TEm& em, TAttribute attribute, TenmMoveType moveType);
    static bool MoveWithAtribute(TEm& em, int32_t attributeId, TenmMoveType moveType);
    static bool RemoveAttribute(TEm& em, TAttribute attribute, bool bKeepRoot);
    static bool RemoveAttribute(TEm& em, int32_t attributeId, bool bKeepRoot);
    static bool RemoveAttribute(TEm& em, TAttribute attribute);
    // False, and nothing done, for an item of a container.
    static bool RemoveIfEmpty(TEm& em, TAttribute attribute, bool bKeepRoot);
};

} // namespace Logic
