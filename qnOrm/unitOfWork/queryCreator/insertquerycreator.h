#pragma once

#include <qnOrm/unitOfWork/queryCreator/querycreatorbase.h>

#include <map>
#include <memory>
#include <vector>

namespace Quenta
{
namespace Orm
{
namespace Qql
{
class InsertCommand;
} // namespace Qql

namespace UnitOfWork
{

// One INSERT per object, naming the columns that the object gives a value.
class CInsertQueryCreator : public CQueryCreatorBase
{
public:
    CInsertQueryCreator(Qql::IQqlQueryGenerator& generator, const ModelMap::CEntityMap& entity);
    ~CInsertQueryCreator() override;

    stQueryStatement GetQueryForObject(IOrmObject* pObject) override;
    // Appends the object's INSERT to the collected statement.
    void AddObject(IOrmObject* pObject) override;

private:
    std::unique_ptr<Qql::InsertCommand> m_pCommand;
    // The command differs between objects only in which columns are switched on: its text is
    // generated once for each such set.
    std::map<std::vector<bool>, String::CSmartString<wchar_t>> m_textByColumns;
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
