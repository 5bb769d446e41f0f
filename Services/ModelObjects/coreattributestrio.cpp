/*
 * Runs the generate, validate and commit steps of core-attribute editing over the callbacks in a
 * stCoreRecord. Each step first has the service fill a fresh datapack for the object id.
 * Generating turns that datapack into core rows, while validating and committing put the one
 * requested change into it and pass the resulting row to the service's own check or commit.
 */
#include <Services/ModelObjects/coreattributestrio.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

namespace Services
{
namespace ModelServiceTools
{

namespace
{

// The datapack is new on each call, so a change applied to it for validation does not carry over
// into a later commit.
boost::shared_ptr<Quenta::Services::CContainerDatapack>
GeneratedDatapack(const stCoreRecord& record, Quenta::Orm::IOrmEntityManager& manager,
                  std::int32_t objectId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service = NewServiceDatapack();
    record.generate(manager, *service, objectId);
    return service;
}

} // namespace

void GenerateCoreAttributes(const stCoreRecord& record, Quenta::Orm::IOrmEntityManager& manager,
                            Quenta::Services::CDatapack& coreDatapack, std::int32_t objectId)
{
    AppendCoreAttributeRows(record.service, *GeneratedDatapack(record, manager, objectId),
                            coreDatapack, record.attributes, record.context);
}

Quenta::Services::CValidatorResultHolder
ValidateCoreAttributes(const stCoreRecord& record, Quenta::Orm::IOrmEntityManager& manager,
                       Quenta::Services::CDatapack& changeRequest, std::int32_t objectId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service =
        GeneratedDatapack(record, manager, objectId);
    const WString name = RequestedAttribute(changeRequest);
    // An unknown name returns here, before the change is applied and before the service's row
    // check can run.
    if (!IsCoreAttribute(record.attributes, name))
        return UnknownAttributeResult(name, record.context);
    return record.validate(manager, *ApplyCoreChange(record.service, changeRequest, *service));
}

bool CommitCoreAttributes(const stCoreRecord& record, Quenta::Orm::IOrmEntityManager& manager,
                          Quenta::Services::CDatapack& changeRequest, std::int32_t objectId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service =
        GeneratedDatapack(record, manager, objectId);
    // Must come before ApplyCoreChange: an unknown name throws here, so nothing reaches the commit
    // callback.
    RequireCoreAttribute(record.attributes, RequestedAttribute(changeRequest));
    // The callback's id is reduced to a flag: 17 gives true and 0 gives false.
    return record.commit(manager, *ApplyCoreChange(record.service, changeRequest, *service)) != 0;
}

} // namespace ModelServiceTools
} // namespace Services
