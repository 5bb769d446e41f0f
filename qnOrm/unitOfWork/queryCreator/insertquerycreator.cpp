/*
 * Builds the INSERT for an object: its collected values become a mask of '1' and '0' characters,
 * and that mask selects both the statement text and the values that go with it. Because text and
 * values come from the same mask, marks and values stay in step. AddObject appends such statements
 * one after another to m_accumulated, which the base class's GetQuery hands out.
 */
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
void SwitchOnDefaultColumn(const ModelMap::CEntityMap& entity, std::string& columns)
{
    // One given column is enough, so the mask is left alone.
    if (columns.find('1') != std::string::npos)
        return;
    int chosen = -1;
    int position = 0;
    // Positions are counted over the field list, so its order has to match the column order of the
    // mask. With an auto-increment key first and a nullable data column second, "00" first chooses
    // 0, then 1, and becomes "01".
    for (const ModelMap::CFieldMap* pField : entity.GetFieldList()) {
        if (!pField->IsPrimaryKey() && pField->AllowsNull()) {
            chosen = position;
            break;
        }
        if (chosen < 0 && pField->IsPrimaryKey() && pField->IsAutoIncrement())
            chosen = position;
        ++position;
    }
    if (chosen >= 0 && static_cast<size_t>(chosen) < columns.size())
        columns[static_cast<size_t>(chosen)] = '1';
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
    m_values.clear();
    CollectObjectValues(pObject, m_values);
    Qql::ColumnValuePairList& pairs = m_pCommand->GetColumnValuePairList();
    ReadGivenColumns(pairs.GetCount(), m_values, m_columns);
    // Has to run before the text and the values are taken from the mask; a column switched on
    // afterwards would be missing from one of them.
    SwitchOnDefaultColumn(m_entity, m_columns);
    stQueryStatement statement;
    statement.text = GenerateText(*m_pCommand, pairs, m_columns);
    CollectWrittenValues(m_columns, m_values, statement.values);
    return statement;
}

void CInsertQueryCreator::AddObject(IOrmObject* pObject)
{
    m_accumulated.Append(GetQueryForObject(pObject));
}

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
