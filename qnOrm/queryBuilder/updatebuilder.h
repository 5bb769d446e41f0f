#pragma once

#include <qnOrm/queryBuilder/iquerybuildervariable.h>

#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnString/smartstring.h>

#include <memory>

namespace Quenta
{
namespace Orm
{

class IOrmEntityManager;
class CUpdateBuilderGroup;

namespace ModelMap
{
class IModelStaticMap;
} // namespace ModelMap

namespace Qql
{
class ExpressionObject;
class UpdateCommand;
} // namespace Qql

// One UPDATE composed from the model map's tags and run on the entity manager's connection
// with its values bound, without going through model objects. Assign every field (binding the
// values of its variables) before the first condition that binds a value: the values fill the
// marks in order, and the assignments come first. A handle that is not copied.
class CUpdateBuilder : public IQueryBuilderVariable
{
public:
    typedef String::CSmartString<wchar_t> WString;
    class CUpdateBuilderImpl;

    explicit CUpdateBuilder(IOrmEntityManager& manager);
    ~CUpdateBuilder() override;
    CUpdateBuilder(const CUpdateBuilder&) = delete;
    CUpdateBuilder& operator=(const CUpdateBuilder&) = delete;

    // The table is the entity's; a second call replaces it.
    void UpdateEntity(const char* entityTag);
    // Appends "column = expression"; for a value pass a Qql::Variable and AddVariable the value.
    void SetField(const char* fieldTag, const Qql::ExpressionObject& value);
    // SetField with a Variable and its value bound.
    void SetFieldValue(const char* fieldTag, const Quenta::CVariantValue& value);
    // The text reaches the SQL verbatim: only SQL the program composes itself, never data.
    void SetFieldExpression(const char* fieldTag, const WString& text);
    // The root AND group of the WHERE part, made on first use; an empty group reads (1=1).
    CUpdateBuilderGroup& GetWhereGroup();
    void AddVariable(const Quenta::CVariantValue& value, int flags) override;
    // Generates the SQL, checks the marks against the values before anything is sent, and runs
    // it. Command and values stay, so a second call runs the same statement again.
    void Execute();

    const Qql::UpdateCommand& GetUpdateCommand() const;
    const TVariableList& GetVariables() const;
    const ModelMap::IModelStaticMap& GetModelStaticMap() const;
    // The SQL that Execute sends, marks left in.
    WString GenerateSql() const;

    template <class Tag> void Update() { UpdateEntity(StaticTypeOf<Tag>()); }
    template <class Tag> void Set(const Quenta::CVariantValue& value)
    {
        SetFieldValue(StaticTypeOf<Tag>(), value);
    }

private:
    std::shared_ptr<CUpdateBuilderImpl> m_pImpl;
};

} // namespace Orm
} // namespace Quenta
