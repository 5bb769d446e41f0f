#pragma once

#include <qnOrm/unitOfWork/queryCreator/stquerystatement.h>

#include <map>
#include <string>
#include <vector>

namespace Quenta
{
namespace Orm
{

class IOrmObject;

namespace ModelMap
{
class CEntityMap;
} // namespace ModelMap

namespace Qql
{
class ColumnValuePairList;
class CommandObject;
class IQqlQueryGenerator;
} // namespace Qql

namespace UnitOfWork
{

// Turns persistent objects of one entity into statements for one pass of the commit run. The
// entity's command is prepared once; each object switches its column pairs on or off.
class CQueryCreatorBase
{
public:
    CQueryCreatorBase(Qql::IQqlQueryGenerator& generator, const ModelMap::CEntityMap& entity);
    virtual ~CQueryCreatorBase();

    // The statement of one object.
    virtual stQueryStatement GetQueryForObject(IOrmObject* pObject) = 0;
    // Collects one object for GetQuery.
    virtual void AddObject(IOrmObject* pObject) = 0;
    // What the collected objects add up to.
    virtual stQueryStatement GetQuery();

    // Throws "SerializeObjectToQuery failed" for a null object or one of another entity.
    void CheckPassedObjectValidity(const IOrmObject* pObject) const;
    const ModelMap::CEntityMap& GetEntityMap() const { return m_entity; }

protected:
    // Key, data and foreign-key values in column order: modified values as they are now, the
    // others as the null alternative; a modified association gives its current key.
    void CollectObjectValues(IOrmObject* pObject, TVariableList& values) const;
    void CollectObjectValues(IOrmObject* pObject, std::vector<stVariable>& values) const;
    // Which of the command's columns the values give (the null alternative gives none), one
    // character '1' or '0' a column; throws "Qql command columns and data columns mishmash"
    // when there are not as many values as columns.
    static void ReadGivenColumns(unsigned int columnCount, const std::vector<stVariable>& values,
                                 std::string& columns);
    // The values of the given columns, in order, as CQueryCreatorInternal::CollectWrittenValues
    // writes those of the switched-on pairs.
    static void CollectWrittenValues(const std::string& columns,
                                     const std::vector<stVariable>& values,
                                     TVariableList& written);
    // The key values as loaded: what the row is found by.
    static void CollectOriginalKey(const IOrmObject* pObject, TVariableList& values);
    // The text of the entity's command, which differs between objects only in which of its
    // column pairs are switched on: generated once for each such set, with the pairs switched
    // as the columns say.
    String::CSmartString<wchar_t> GenerateText(const Qql::CommandObject& command,
                                               Qql::ColumnValuePairList& pairs,
                                               const std::string& columns);

    const ModelMap::CEntityMap& m_entity;
    Qql::IQqlQueryGenerator& m_generator;
    stQueryStatement m_accumulated;
    // Where each collected value goes when the key is fed by associations; empty otherwise.
    std::vector<long> m_keyPositions;

private:
    std::map<std::string, String::CSmartString<wchar_t>> m_textByColumns;

    CQueryCreatorBase(const CQueryCreatorBase&) = delete;
    CQueryCreatorBase& operator=(const CQueryCreatorBase&) = delete;
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
