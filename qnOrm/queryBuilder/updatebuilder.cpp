/*
 * Composes one UPDATE command next to a list of values, then generates the SQL and runs it with
 * those values. Model tags are resolved to table and column names as the calls come in. The WHERE
 * groups write into the same command and send their values back through AddVariable, so assignment
 * and condition values share one list in call order. Execute changes neither the command nor the
 * list.
 */
#include <qnOrm/queryBuilder/updatebuilder.h>

#include <qnOrm/queryBuilder/updatebuildergroup.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/qql/commandtablename.h>
#include <qnOrm/qql/constant.h>
#include <qnOrm/qql/group.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/iqqlquerygenerator.h>
#include <qnOrm/qql/updatecommand.h>
#include <qnOrm/qql/variable.h>
#include <qnOrm/qql/whereconditions.h>
#include <qnOrm/utility/imodelstaticmap.h>
#include <qnOrm/utility/ormexception.h>

namespace Quenta
{
namespace Orm
{

class CUpdateBuilder::CUpdateBuilderImpl
{
public:
    explicit CUpdateBuilderImpl(IOrmEntityManager& manager)
        : pManager(&manager), pStaticMap(manager.GetModelStaticMap())
    {
        // Refused once here, so the other methods can dereference the map without a test.
        if (pStaticMap == nullptr) {
            QN_THROW(MakeOrmException(L"Update builder error",
                                      L"The entity manager has no model static map"));
        }
    }

    IOrmEntityManager* pManager;
    const ModelMap::IModelStaticMap* pStaticMap;
    TVariableList variables;
    std::unique_ptr<CUpdateBuilderGroup> pRootGroup;
    Qql::UpdateCommand command;
};

CUpdateBuilder::CUpdateBuilder(IOrmEntityManager& manager)
    : m_pImpl(std::make_shared<CUpdateBuilderImpl>(manager))
{
}

CUpdateBuilder::~CUpdateBuilder()
{
    // The group handles point into the command, and members are destroyed in reverse order, which
    // would end the command first. Resetting here lets the handles go while their nodes still
    // exist.
    m_pImpl->pRootGroup.reset();
}

void CUpdateBuilder::UpdateEntity(const char* entityTag)
{
    const auto& entity =
        m_pImpl->pStaticMap->GetModelElementByType<ModelMap::CEntityMap>(entityTag);
    m_pImpl->command.SetTableName(Qql::CommandTableName(entity.GetName()));
}

void CUpdateBuilder::SetField(const char* fieldTag, const Qql::ExpressionObject& value)
{
    const auto& field = m_pImpl->pStaticMap->GetModelElementByType<ModelMap::CFieldMap>(fieldTag);
    m_pImpl->command.GetColumnValuePairList().Add(field.GetName().c_str(), value);
}

void CUpdateBuilder::SetFieldValue(const char* fieldTag, const Quenta::CVariantValue& value)
{
    // Resolved first, so an unknown tag binds nothing.
    SetField(fieldTag, Qql::Variable());
    // Pairs with the mark just added. Two calls followed by one condition with a value give three
    // marks and three values, in the same order.
    AddVariable(value, 0);
}

void CUpdateBuilder::SetFieldExpression(const char* fieldTag, const WString& text)
{
    // A Constant carries no mark, so nothing may be bound for it.
    SetField(fieldTag, Qql::Constant(text));
}

CUpdateBuilderGroup& CUpdateBuilder::GetWhereGroup()
{
    if (m_pImpl->pRootGroup)
        return *m_pImpl->pRootGroup;
    // Reached only on the first call. Setting the condition again would replace the group and
    // leave handles already given out pointing at a node that is no longer in the command.
    Qql::WhereConditions& where = m_pImpl->command.GetWhereConditions();
    where.SetCondition(Qql::Group(enmGroupOperatorAnd));
    // Taken from the command and not from the temporary passed in, since the handle needs the node
    // that stays.
    auto& node = dynamic_cast<Qql::Group&>(where.GetCondition());
    m_pImpl->pRootGroup.reset(new CUpdateBuilderGroup(*this, node));
    return *m_pImpl->pRootGroup;
}

void CUpdateBuilder::AddVariable(const Quenta::CVariantValue& value, int flags)
{
    m_pImpl->variables.Insert(stVariable(value, flags));
}

CUpdateBuilder::WString CUpdateBuilder::GenerateSql() const
{
    // Marks and values are not compared here, so the text can be had while values are still to be
    // added.
    return m_pImpl->pManager->GetQueryGenerator()->Generate(m_pImpl->command);
}

void CUpdateBuilder::Execute()
{
    Qql::IQqlQueryGenerator& generator = *m_pImpl->pManager->GetQueryGenerator();
    // Generated once, so the text checked is the text sent. The result of the replacement below is
    // dropped; only its failure matters.
    const WString sql = generator.Generate(m_pImpl->command);
    // Fails on a count mismatch before the connection is asked for anything.
    generator.ReplaceVariableMarksByValues(sql, m_pImpl->variables, false, false);
    // An UPDATE answers no rows: run as a statement, values bound by the driver.
    m_pImpl->pManager->GetConnection()->ExecuteNonQuery(sql.c_str(), m_pImpl->variables);
}

const Qql::UpdateCommand& CUpdateBuilder::GetUpdateCommand() const
{
    return m_pImpl->command;
}

const TVariableList& CUpdateBuilder::GetVariables() const
{
    return m_pImpl->variables;
}

const ModelMap::IModelStaticMap& CUpdateBuilder::GetModelStaticMap() const
{
    return *m_pImpl->pStaticMap;
}

} // namespace Orm
} // namespace Quenta
