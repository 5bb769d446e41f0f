#include <qnOrm/unitOfWork/queryCreator/insertquerycreator.h>

#include <qnOrm/unitOfWork/queryCreator/querycreatorinternal.h>

#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/qql/insertcommand.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/iqqlquerygenerator.h>
#include <qnOrm/queryCreator/qqldatamanipulationcreator.h>

namespace Quenta
{
namespace Orm
{
namespace UnitOfWork
{

namespace
{

// An object that gives no value at all still needs one column in its INSERT: the first
// nullable data column, else the auto-increment key, written as NULL.
void SwitchOnDefaultColumn(const ModelMap::CEntityMap& entity, Qql::ColumnValuePairList& pairs)
{
    for (unsigned int position = 0; position < pairs.GetCount(); ++position) {
        if (pairs.GetByPosition(position).IsEnabled())
            return;
    }
    int chosen = -1;
    int position = 0;
    for (const ModelMap::CFieldMap* pField : entity.GetFieldList()) {
        if (!pField->IsPrimaryKey() && pField->AllowsNull()) {
            chosen = position;
            break;
        }
        if (chosen < 0 && pField->IsPrimaryKey() && pField->IsAutoIncrement())
            chosen = position;
        ++position;
    }
    if (chosen >= 0 && static_cast<unsigned int>(chosen) < pairs.GetCount())
        pairs.GetByPosition(static_cast<unsigned int>(chosen)).SetEnabled(true);
}

} // namespace

CInsertQueryCreator::CInsertQueryCreator(Qql::IQqlQueryGenerator& generator,
                                         const ModelMap::CEntityMap& entity)
    : CQueryCreatorBase(generator, entity),
      m_pCommand(Qql::CQqlDataManipulationCreator::CreateInsertCommand(entity))
{
}

CInsertQueryCreator::~CInsertQueryCreator() = default;

stQueryStatement CInsertQueryCreator::GetQueryForObject(IOrmObject* pObject)
{
    CheckPassedObjectValidity(pObject);
    TVariableList values;
    CollectObjectValues(pObject, values);
    Qql::ColumnValuePairList& pairs = m_pCommand->GetColumnValuePairList();
    Utils::CQueryCreatorInternal::UpdateQqlQueryByObjectData(pairs, values);
    SwitchOnDefaultColumn(m_entity, pairs);
    stQueryStatement statement;
    statement.text = GenerateText(*m_pCommand, pairs);
    Utils::CQueryCreatorInternal::CollectWrittenValues(pairs, values, statement.values);
    return statement;
}

void CInsertQueryCreator::AddObject(IOrmObject* pObject)
{
    m_accumulated.Append(GetQueryForObject(pObject));
}

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
