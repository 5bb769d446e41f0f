#include <qnOrm/unitOfWork/queryCreator/querycreatorbase.h>

#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/object/propertylist.h>
#include <qnOrm/qql/columnvaluepairlist.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/iqqlquerygenerator.h>
#include <qnOrm/utility/ormexception.h>
#include <qnOrm/utility/ormvaluelists.h>

#include <qnCore/qnString/stringconversions.h>

namespace Quenta
{
namespace Orm
{
namespace UnitOfWork
{

CQueryCreatorBase::CQueryCreatorBase(Qql::IQqlQueryGenerator& generator,
                                     const ModelMap::CEntityMap& entity)
    : m_entity(entity), m_generator(generator)
{
    entity.CollectKeyColumnSources(m_keyPositions, 3);
}

CQueryCreatorBase::~CQueryCreatorBase() = default;

stQueryStatement CQueryCreatorBase::GetQuery()
{
    return m_accumulated;
}

void CQueryCreatorBase::CheckPassedObjectValidity(const IOrmObject* pObject) const
{
    if (pObject != nullptr && pObject->GetObjectType() == m_entity.GetStaticType())
        return;
    // Named only for the message: every object of a flush passes here.
    const String::CSmartString<wchar_t> type =
        String::ConvertToWide(m_entity.GetStaticType(), -1, "UTF-8");
    if (pObject == nullptr) {
        QN_THROW(MakeOrmException(L"SerializeObjectToQuery failed",
                                  L"Passed NULLL object instead [%ts] class", type.c_str()));
    }
    QN_THROW(MakeOrmException(L"SerializeObjectToQuery failed",
                              L"Invalid passed object. Type isn't [%ts]", type.c_str()));
}

void CQueryCreatorBase::CollectObjectValues(IOrmObject* pObject, TVariableList& values) const
{
    CVariableListInserter target(values);
    TVariableInsertOrder order(target, m_keyPositions);
    Utility::SavePrimaryKeyToInsertableContainer(pObject->GetPrimaryKey().GetKeyProperties(), order,
                                                 enmSerializationModeModifiedOrNull, false);
    Utility::SavePrimaryKeyToInsertableContainer(pObject->GetPropertyList().GetHolders(), order,
                                                 enmSerializationModeModifiedOrNull, false);
    // Inverse ends answer a key without properties and add nothing.
    Utility::SaveAssociationKeysToInsertableContainer(pObject->GetAssociationList().GetHolders(),
                                                      order, enmSerializationModeModifiedOrNull);
    order.Flush();
}

void CQueryCreatorBase::CollectOriginalKey(const IOrmObject* pObject, TVariableList& values)
{
    CVariableListInserter target(values);
    Utility::SavePrimaryKeyToInsertableContainer(pObject->GetPrimaryKey().GetKeyProperties(),
                                                 target, enmSerializationModeOriginal, false);
}

String::CSmartString<wchar_t> CQueryCreatorBase::GenerateText(const Qql::CommandObject& command,
                                                              const Qql::ColumnValuePairList& pairs)
{
    std::vector<bool> columns(pairs.GetCount());
    for (unsigned int position = 0; position < pairs.GetCount(); ++position)
        columns[position] = pairs.GetByPosition(position).IsEnabled();
    auto known = m_textByColumns.find(columns);
    if (known == m_textByColumns.end())
        known = m_textByColumns.emplace(std::move(columns), m_generator.Generate(command)).first;
    return known->second;
}

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
