#pragma once

#include <qnOrm/unitOfWork/queryCreator/querycreatorbase.h>

#include <memory>

namespace Quenta
{
namespace Orm
{
namespace Qql
{
class DeleteCommand;
} // namespace Qql

namespace UnitOfWork
{

// DELETE for the objects of one entity: one statement with an IN list of integer keys, and one
// single-row statement each for objects whose key is not one integer column.
class CDeleteQueryCreator : public CQueryCreatorBase
{
public:
    CDeleteQueryCreator(Qql::IQqlQueryGenerator& generator, const ModelMap::CEntityMap& entity);
    ~CDeleteQueryCreator() override;

    // The single-row DELETE of the object, by its key as loaded.
    stQueryStatement GetQueryForObject(IOrmObject* pObject) override;
    // Collects the object's key; an object whose key was never stored has no row and adds
    // nothing.
    void AddObject(IOrmObject* pObject) override;
    // The DELETE of every object collected since the last call; empty when there is none.
    stQueryStatement GetQuery() override;

private:
    std::unique_ptr<Qql::DeleteCommand> m_pSingleCommand;
    // Only for an entity with a one-column key.
    std::unique_ptr<Qql::DeleteCommand> m_pMultiCommand;
    // The collected integer keys, joined by ",".
    String::CSmartString<wchar_t> m_keyList;
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
