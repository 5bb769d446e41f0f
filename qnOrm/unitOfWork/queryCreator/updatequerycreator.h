#pragma once

#include <qnOrm/unitOfWork/queryCreator/querycreatorbase.h>

#include <memory>

namespace Quenta
{
namespace Orm
{
namespace Qql
{
class UpdateCommand;
} // namespace Qql

namespace UnitOfWork
{

// One UPDATE per modified object: its modified columns, found by the key as it was loaded.
class CUpdateQueryCreator : public CQueryCreatorBase
{
public:
    CUpdateQueryCreator(Qql::IQqlQueryGenerator& generator, const ModelMap::CEntityMap& entity);
    ~CUpdateQueryCreator() override;

    // An empty statement for an object without any modification.
    stQueryStatement GetQueryForObject(IOrmObject* pObject) override;
    // Appends the object's UPDATE to the collected statement.
    void AddObject(IOrmObject* pObject) override;

private:
    std::unique_ptr<Qql::UpdateCommand> m_pCommand;
    // Kept from object to object for their room.
    std::vector<stVariable> m_values;
    std::string m_columns;
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
