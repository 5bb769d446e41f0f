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
class CAttribute;
class CAttributeType;
class CProjectCfg;
} // namespace OrmModel

namespace Logic
{

// Addresses attributes of an ORM-attribute tree by a path relative to a start attribute:
// "/"-separated element names, each with an optional container index in brackets ('key',
// "key", #position), ".." for the parent; finds them and, on request, creates what is missing.
class COrmAttributePathAccessor
{
public:
    typedef OrmModel::TSingle<OrmModel::CAttribute> TAttribute;
    typedef OrmModel::TSingle<OrmModel::CAttributeType> TType;
    typedef String::CSmartString<wchar_t> WString;

    enum TenmContainerIndexType {
        enmIndexQuoted = 0,
        enmIndexHash = 1,
        enmIndexAt = 2,
        enmIndexDollar = 3,
    };

    explicit COrmAttributePathAccessor(Quenta::Orm::IOrmEntityManager& manager) : m_manager(manager)
    {
    }

    // False for an empty index; a trailing "#number" goes to nValue (untouched without one).
    static bool ParseContainerIndex(WString index, TenmContainerIndexType& enmType,
                                    WString& strValue, long& nValue);
    static void SplitPathElement(const WString& segment, WString& name, WString& index);

    TAttribute GetChildAttribute(TAttribute parent, const WString& name);
    TAttribute GetChildAttributeByContainerIndex(TAttribute container, const WString& index);
    TAttribute ProceedPathAndFindAttribute(TAttribute start, const WString& path, bool bCreate);
    TAttribute FindAttributeByPath(TAttribute start, const WString& path)
    {
        return ProceedPathAndFindAttribute(start, path, false);
    }
    TAttribute GetOrCreateAttributeByPath(TAttribute start, const WString& path)
    {
        return ProceedPathAndFindAttribute(start, path, true);
    }

    // A path of attribute-type names from the configuration's root types, or from a base type.
    static TType GetAttributeTypeByPath(Quenta::Orm::IOrmEntityManager& manager,
                                        OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg,
                                        const WString& path);
    static TType GetAttributeTypeByPath(Quenta::Orm::IOrmEntityManager& manager, TType base,
                                        const WString& path);

private:
    TAttribute CreateChild(TAttribute current, const WString& name, const WString& path);
    TAttribute CreateItem(TAttribute container, const WString& name, const WString& index,
                          const WString& path);

    Quenta::Orm::IOrmEntityManager& m_manager;
};

} // namespace Logic
