#pragma once

#include <qnOrm/qql/groupoperatortype.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnDataStructures/variantvalue.h>
#include <qnCore/qnString/smartstring.h>

#include <memory>

namespace Quenta
{
namespace Orm
{

class CQueryBuilder;
class IQueryBuilderVariable;

namespace ModelMap
{
class IModelStaticMap;
} // namespace ModelMap

namespace Qql
{
class Group;
} // namespace Qql

namespace Operators
{
// The comparisons of a field condition; 2 has no handler.
enum TenmExpressionOperator {
    enmOperatorEqual = 0,
    enmOperatorNotEqual = 1,
    enmOperatorEqualOrLess = 3,
    enmOperatorEqualOrMore = 4,
    enmOperatorLess = 5,
    enmOperatorMore = 6,
    enmOperatorInSet = 7
};
} // namespace Operators

// One AND/OR group of a query's WHERE clause: field comparisons whose values are bound through
// the owning builder, verbatim conditions and nested groups. The group node belongs to the QQL
// tree; the handle owns only the handles of its nested groups.
class CQueryBuilderGroup
{
public:
    CQueryBuilderGroup(CQueryBuilder& owner, Qql::Group& node);
    // A group of another builder's command: tags resolved in the static map, values handed to
    // the sink.
    CQueryBuilderGroup(const ModelMap::IModelStaticMap& staticMap, Qql::Group& node,
                       IQueryBuilderVariable& variables);
    ~CQueryBuilderGroup();
    CQueryBuilderGroup(const CQueryBuilderGroup&) = delete;
    CQueryBuilderGroup& operator=(const CQueryBuilderGroup&) = delete;

    // Throws "unknown operator" for anything but 0 (AND) and 1 (OR).
    void ChangeGroupOperator(int groupOperator);
    // Appends alias.column compared with a bound value. With operators 0 and 1 a null value
    // gives IS NULL or IS NOT NULL and binds nothing; bool false is a value, and "= false" also
    // matches rows holding NULL. InSet binds its list with flag 1 (raw integer list) unless flag
    // 2 (one quoted text) is given. Throws "Unknown expression operator" for operator 2 and
    // unknown ones, before anything changes.
    void AddFieldCondition(const char* fieldTag, String::CSmartString<wchar_t> alias,
                           const Quenta::CVariantValue& value, int expressionOperator, int flags);
    // The column by its tag, compared with a text; a null pointer is the null string.
    template <class Tag>
    void AddFieldCondition(String::CSmartString<wchar_t> alias, const wchar_t* text,
                           int expressionOperator, int flags)
    {
        AddFieldCondition(StaticTypeOf<Tag>(), alias,
                          Quenta::CVariantValue(String::CSmartString<wchar_t>(text)),
                          expressionOperator, flags);
    }
    // Verbatim SQL: only for text the program composes from model-map names and integers.
    void AddCondition(String::CSmartString<wchar_t> text);
    // 0 gives an AND group, any other value an OR group.
    CQueryBuilderGroup& AddSubGroup(int groupOperator);

    Qql::Group& GetGroupNode() const;

    // The null test of condition values: no value, or the null marker of a non-bool type.
    static bool IsNullConditionValue(const Quenta::CVariantValue& value);

private:
    struct CQueryBuilderGroupImpl;
    explicit CQueryBuilderGroup(std::unique_ptr<CQueryBuilderGroupImpl> pImpl);

    std::unique_ptr<CQueryBuilderGroupImpl> m_pImpl;
};

} // namespace Orm
} // namespace Quenta
