#pragma once

#include <qnOrm/unitOfWork/queryCreator/querycreatorbase.h>

#include <memory>
#include <string>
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
    // Kept from object to object for their room.
    std::vector<stVariable> m_values;
    std::string m_columns;
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
