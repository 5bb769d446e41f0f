#pragma once

#include <qnOrm/unitOfWork/queryCreator/stquerystatement.h>

#include <map>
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
    // The key values as loaded: what the row is found by.
    static void CollectOriginalKey(const IOrmObject* pObject, TVariableList& values);
    // The text of the entity's command, which differs between objects only in which of its
    // column pairs are switched on: generated once for each such set.
    String::CSmartString<wchar_t> GenerateText(const Qql::CommandObject& command,
                                               const Qql::ColumnValuePairList& pairs);

    const ModelMap::CEntityMap& m_entity;
    Qql::IQqlQueryGenerator& m_generator;
    stQueryStatement m_accumulated;
    // Where each collected value goes when the key is fed by associations; empty otherwise.
    std::vector<long> m_keyPositions;

private:
    std::map<std::vector<bool>, String::CSmartString<wchar_t>> m_textByColumns;

    CQueryCreatorBase(const CQueryCreatorBase&) = delete;
    CQueryCreatorBase& operator=(const CQueryCreatorBase&) = delete;
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
