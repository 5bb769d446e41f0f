/*
 * Builds the UPDATE for an object from the columns that hold a modified value. The values are
 * collected first, then the text, and the key as loaded comes last. An object with nothing to
 * write yields an empty statement, which AddObject can append without effect.
 */
#include <qnOrm/unitOfWork/queryCreator/updatequerycreator.h>

#include <qnOrm/unitOfWork/queryCreator/querycreatorinternal.h>

#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/objectholder.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/iqqlquerygenerator.h>
#include <qnOrm/qql/updatecommand.h>
#include <qnOrm/queryCreator/qqldatamanipulationcreator.h>

namespace Quenta
{
namespace Orm
{
namespace UnitOfWork
{

CUpdateQueryCreator::CUpdateQueryCreator(Qql::IQqlQueryGenerator& generator,
                                         const ModelMap::CEntityMap& entity)
    : CQueryCreatorBase(generator, entity),
      m_pCommand(Qql::CQqlDataManipulationCreator::CreateUpdateCommand(entity))
{
}

CUpdateQueryCreator::~CUpdateQueryCreator() = default;

stQueryStatement CUpdateQueryCreator::GetQueryForObject(IOrmObject* pObject)
{
    CheckPassedObjectValidity(pObject);
    stQueryStatement statement;
    if (!pObject->IsModified(ObjectHolder::PartAll))
        return statement;
    m_values.clear();
    CollectObjectValues(pObject, m_values);
    Qql::ColumnValuePairList& pairs = m_pCommand->GetColumnValuePairList();
    ReadGivenColumns(pairs.GetCount(), m_values, m_columns);
    // Done before the text is generated, so that a mask without any '1' never reaches the
    // generator.
    CollectWrittenValues(m_columns, m_values, statement.values);
    // Nothing to set: an association that was changed and changed back, for example.
    if (statement.values.GetCount() == 0)
        return stQueryStatement();
    statement.text = GenerateText(*m_pCommand, pairs, m_columns);
    // The key follows the SET values because values are matched to marks by order. With mask "010"
    // the list is the new second value, then the loaded key. A changed key column appears twice:
    // its new value in SET, its old one here.
    CollectOriginalKey(pObject, statement.values);
    return statement;
}

void CUpdateQueryCreator::AddObject(IOrmObject* pObject)
{
    m_accumulated.Append(GetQueryForObject(pObject));
}

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
