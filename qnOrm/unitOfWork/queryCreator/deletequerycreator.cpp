/*
 * Builds DELETE statements for a batch of objects of one entity. Objects are added one by one:
 * integer keys of a single column are gathered into one text list, and other keys get a statement
 * of their own at once. GetQuery then joins both kinds into one result and empties the batch for
 * the next use.
 */
#include <qnOrm/unitOfWork/queryCreator/deletequerycreator.h>

#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/qql/deletecommand.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/iqqlquerygenerator.h>
#include <qnOrm/queryCreator/qqldatamanipulationcreator.h>
#include <qnOrm/utility/variantvaluetext.h>

#include <qnCore/qnDataStructures/variantvalue.h>

namespace Quenta
{
namespace Orm
{
namespace UnitOfWork
{

namespace
{

bool HasNullPart(const TVariableList& key)
{
    // A key without parts counts as null, as does a composite key with one null part.
    if (key.GetCount() == 0)
        return true;
    for (const stVariable* pPart : key) {
        if (Quenta::IsNullVariant(pPart->value))
            return true;
    }
    return false;
}

} // namespace

CDeleteQueryCreator::CDeleteQueryCreator(Qql::IQqlQueryGenerator& generator,
                                         const ModelMap::CEntityMap& entity)
    : CQueryCreatorBase(generator, entity),
      m_pSingleCommand(Qql::CQqlDataManipulationCreator::CreateDeleteCommand(entity)),
      m_keyList(L"")
{
    // A key of several columns cannot go into one IN list: such objects get a DELETE each.
    if (entity.GetPrimaryKeyList().GetCount() == 1)
        m_pMultiCommand.reset(Qql::CQqlDataManipulationCreator::CreateMultiDeleteCommand(entity));
}

CDeleteQueryCreator::~CDeleteQueryCreator() = default;

// Makes no null check on the key; AddObject does that before it calls here.
stQueryStatement CDeleteQueryCreator::GetQueryForObject(IOrmObject* pObject)
{
    CheckPassedObjectValidity(pObject);
    stQueryStatement statement;
    statement.text = m_generator.Generate(*m_pSingleCommand);
    CollectOriginalKey(pObject, statement.values);
    return statement;
}

void CDeleteQueryCreator::AddObject(IOrmObject* pObject)
{
    CheckPassedObjectValidity(pObject);
    TVariableList key;
    CollectOriginalKey(pObject, key);
    // An object without a complete key adds no statement and raises no error.
    if (HasNullPart(key))
        return;
    const Quenta::CVariantValue& first = key.GetByPosition(0).value;
    // Only integers go into the list, which reaches the SQL as it stands.
    if (m_pMultiCommand && (first.index() == 2 || first.index() == 3)) {
        // Keys 5, 7 and 9 give the text "5,7,9".
        if (!m_keyList.IsEmpty())
            m_keyList += L",";
        m_keyList += VariantValueToString(first);
        return;
    }
    m_accumulated.Append(GetQueryForObject(pObject));
}

stQueryStatement CDeleteQueryCreator::GetQuery()
{
    stQueryStatement statement = m_accumulated;
    m_accumulated.Clear();
    // A non-empty list implies that the multi command exists, since AddObject fills the list only
    // then. With nothing added, the result stays empty.
    if (!m_keyList.IsEmpty()) {
        stQueryStatement multi;
        multi.text = m_generator.Generate(*m_pMultiCommand);
        // The raw flag puts the list into the SQL as text; bound as a value, "5,7" would be one
        // string, not two keys.
        multi.values.Insert(stVariable(Quenta::CVariantValue(m_keyList), stVariable::kFlagRawText));
        statement.Append(multi);
        // Without this reset the next batch would delete these keys again.
        m_keyList = String::CSmartString<wchar_t>(L"");
    }
    return statement;
}

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
