// The core-attribute editing of a model service (generate, validate, commit) built from what
// the service has of its own: its datapack generator, its row check and its row commit, its
// attribute table and its translation context.
#pragma once

#include <Services/ModelObjects/icoreattributesservice.h>
#include <Services/ModelObjects/modelservicetools.h>

#include <cstdint>
#include <functional>

namespace Services
{
namespace ModelServiceTools
{

struct stCoreRecord {
    ICoreAttributesService& service;
    const TCoreAttributes& attributes;
    const char* context;
    // Fills the service datapack of the object with the given id.
    std::function<bool(Quenta::Orm::IOrmEntityManager&, Quenta::Services::CDatapack&, std::int32_t)>
        generate;
    std::function<Quenta::Services::CValidatorResultHolder(Quenta::Orm::IOrmEntityManager&,
                                                           Quenta::Services::CDatapackRow&)>
        validate;
    std::function<std::int32_t(Quenta::Orm::IOrmEntityManager&, Quenta::Services::CDatapackRow&)>
        commit;
};

// The record of a service from its members.
template <class TService>
stCoreRecord MakeCoreRecord(TService& service, const TCoreAttributes& attributes,
                            const char* context,
                            bool (TService::*generate)(Quenta::Orm::IOrmEntityManager&,
                                                       Quenta::Services::CDatapack&, std::int32_t),
                            Quenta::Services::CValidatorResultHolder (TService::*validate)(
                                Quenta::Orm::IOrmEntityManager&, Quenta::Services::CDatapackRow&),
                            std::int32_t (TService::*commit)(Quenta::Orm::IOrmEntityManager&,
                                                             Quenta::Services::CDatapackRow&))
{
    using namespace std::placeholders;
    return {service,
            attributes,
            context,
            std::bind(generate, &service, _1, _2, _3),
            std::bind(validate, &service, _1, _2),
            std::bind(commit, &service, _1, _2)};
}

void GenerateCoreAttributes(const stCoreRecord& record, Quenta::Orm::IOrmEntityManager& manager,
                            Quenta::Services::CDatapack& coreDatapack, std::int32_t objectId);
// An unknown attribute gives a finding, not a check of the row.
Quenta::Services::CValidatorResultHolder
ValidateCoreAttributes(const stCoreRecord& record, Quenta::Orm::IOrmEntityManager& manager,
                       Quenta::Services::CDatapack& changeRequest, std::int32_t objectId);
// Throws for an unknown attribute; true when the commit gave a non-zero id.
bool CommitCoreAttributes(const stCoreRecord& record, Quenta::Orm::IOrmEntityManager& manager,
                          Quenta::Services::CDatapack& changeRequest, std::int32_t objectId);

} // namespace ModelServiceTools

// The three core-attribute members for a service that has a static
// `ModelServiceTools::stCoreRecord CoreRecord(TService&)`.
template <class TService> class CCoreAttributesTrio : public ICoreAttributesService
{
public:
    void GenerateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                        Quenta::Services::CDatapack& coreDatapack,
                                        std::int32_t objectId) override
    {
        ModelServiceTools::GenerateCoreAttributes(Record(), manager, coreDatapack, objectId);
    }
    Quenta::Services::CValidatorResultHolder
    ValidateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                   Quenta::Services::CDatapack& changeRequest,
                                   std::int32_t objectId) override
    {
        return ModelServiceTools::ValidateCoreAttributes(Record(), manager, changeRequest,
                                                         objectId);
    }
    bool CommitCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                      Quenta::Services::CDatapack& changeRequest,
                                      std::int32_t objectId) override
    {
        return ModelServiceTools::CommitCoreAttributes(Record(), manager, changeRequest, objectId);
    }

private:
    ModelServiceTools::stCoreRecord Record()
    {
        return TService::CoreRecord(static_cast<TService&>(*this));
    }
};

} // namespace Services
