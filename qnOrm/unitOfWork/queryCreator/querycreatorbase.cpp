/*
 * Supplies the steps that the statement builders of an entity share. An object's values are
 * collected as one row in column order, ReadGivenColumns reduces the row to a mask of '1' and '0',
 * and that mask then drives both GenerateText and CollectWrittenValues. The text is cached by
 * mask, so objects that give the same columns share one run of the generator. Derived classes
 * decide which steps they use and gather finished statements in m_accumulated.
 */
#include <qnOrm/unitOfWork/queryCreator/querycreatorbase.h>

#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/object/propertylist.h>
#include <qnOrm/qql/columnvaluepairlist.h>
#include <qnOrm/unitOfWork/queryCreator/querycreatorinternal.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/iqqlquerygenerator.h>
#include <qnOrm/utility/ormexception.h>
#include <qnOrm/utility/ormvaluelists.h>

#include <qnCore/qnDataStructures/variantvalue.h>
#include <qnCore/qnString/stringconversions.h>

namespace Quenta
{
namespace Orm
{
namespace UnitOfWork
{

namespace
{

// The insertable side of a vector of variables.
class CVariableVectorInserter : public IVariableInsertable
{
public:
    explicit CVariableVectorInserter(std::vector<stVariable>& values) : m_values(values) {}
    stVariable* Insert(const stVariable& element) override
    {
        m_values.push_back(element);
        // Points into the vector, so it holds only until the next insertion makes the vector grow.
        return &m_values.back();
    }
    unsigned int GetCount() const override { return static_cast<unsigned int>(m_values.size()); }

private:
    std::vector<stVariable>& m_values;
};

// Key, data and foreign-key values in column order into the target.
void CollectInto(IOrmObject* pObject, IVariableInsertable& target,
                 const std::vector<long>& keyPositions)
{
    // The three groups have to arrive as key, data, foreign keys, because a value is matched to
    // its column by position alone. Unmodified values are still inserted, as the null alternative,
    // so that the row keeps its full width.
    TVariableInsertOrder order(target, keyPositions);
    Utility::SavePrimaryKeyToInsertableContainer(pObject->GetPrimaryKey().GetKeyProperties(), order,
                                                 enmSerializationModeModifiedOrNull, false);
    Utility::SavePrimaryKeyToInsertableContainer(pObject->GetPropertyList().GetHolders(), order,
                                                 enmSerializationModeModifiedOrNull, false);
    // Inverse ends answer a key without properties and add nothing.
    Utility::SaveAssociationKeysToInsertableContainer(pObject->GetAssociationList().GetHolders(),
                                                      order, enmSerializationModeModifiedOrNull);
    // Comes after the last group, since the values pass through the ordering step on their way to
    // the target.
    order.Flush();
}

} // namespace

CQueryCreatorBase::CQueryCreatorBase(Qql::IQqlQueryGenerator& generator,
                                     const ModelMap::CEntityMap& entity)
    : m_entity(entity), m_generator(generator)
{
    // Worked out once here, as the positions depend on the entity and not on the object.
    entity.CollectKeyColumnSources(m_keyPositions, 3);
}

CQueryCreatorBase::~CQueryCreatorBase() = default;

stQueryStatement CQueryCreatorBase::GetQuery()
{
    // Hands out a copy and keeps what was collected, so a second call returns the same statements
    // again, plus those added in between.
    return m_accumulated;
}

void CQueryCreatorBase::CheckPassedObjectValidity(const IOrmObject* pObject) const
{
    // The usual case leaves here before the type name is converted to wide text.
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
    CollectInto(pObject, target, m_keyPositions);
}

void CQueryCreatorBase::CollectObjectValues(IOrmObject* pObject,
                                            std::vector<stVariable>& values) const
{
    CVariableVectorInserter target(values);
    CollectInto(pObject, target, m_keyPositions);
}

void CQueryCreatorBase::ReadGivenColumns(unsigned int columnCount,
                                         const std::vector<stVariable>& values,
                                         std::string& columns)
{
    // Checked before the mask is touched. A row of another width would shift values into
    // neighbouring columns.
    if (values.size() != columnCount)
        Utils::CQueryCreatorInternal::ThrowColumnMismatch();
    columns.resize(values.size());
    // For a three-column row where just the second value is given, the mask becomes "010".
    for (size_t position = 0; position < values.size(); ++position)
        columns[position] = Quenta::HoldsNoValue(values[position].value) ? '0' : '1';
}

void CQueryCreatorBase::CollectWrittenValues(const std::string& columns,
                                             const std::vector<stVariable>& values,
                                             TVariableList& written)
{
    // Walks values and mask together and keeps the order, so the n-th '1' supplies the n-th
    // written value. With mask "101" and values 7, none, 9 the result is 7, 9.
    for (size_t position = 0; position < values.size() && position < columns.size(); ++position) {
        if (columns[position] != '1')
            continue;
        const Quenta::CVariantValue& value = values[position].value;
        // The alternative at index 1 is exempt from the null test and is written as it stands.
        // Another alternative that counts as null is replaced by a default stVariable, so the mark
        // still gets its value and the ones after it do not move.
        const bool bSqlNull = value.index() != 1 && Quenta::IsNullVariant(value);
        written.Insert(bSqlNull ? stVariable() : values[position]);
    }
}

void CQueryCreatorBase::CollectOriginalKey(const IOrmObject* pObject, TVariableList& values)
{
    // The key is read in original mode because it may have been modified since loading, while the
    // row in the database still carries the old one. It goes to the target without the reordering
    // by m_keyPositions.
    CVariableListInserter target(values);
    Utility::SavePrimaryKeyToInsertableContainer(pObject->GetPrimaryKey().GetKeyProperties(),
                                                 target, enmSerializationModeOriginal, false);
}

String::CSmartString<wchar_t> CQueryCreatorBase::GenerateText(const Qql::CommandObject& command,
                                                              Qql::ColumnValuePairList& pairs,
                                                              const std::string& columns)
{
    // The mask is the whole cache key, so a creator has to pass the same command each time; a
    // second command with an equal mask would get the first one's text.
    auto known = m_textByColumns.find(columns);
    if (known == m_textByColumns.end()) {
        // The pairs are switched just when a text is generated. After a cache hit they still show
        // the mask of the last generated text, so their state says nothing about the current
        // object; the mask does.
        for (unsigned int position = 0; position < pairs.GetCount(); ++position)
            pairs.GetByPosition(position).SetEnabled(position < columns.size() &&
                                                     columns[position] == '1');
        known = m_textByColumns.emplace(columns, m_generator.Generate(command)).first;
    }
    return known->second;
}

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
