#pragma once

#include <OrmModel/projectConfiguration/basetemplaterepository.h>

namespace OrmModel
{

// The repository of CTemplate.
class CTemplateRepository : public BaseObjects::CTemplateBaseRepository
{
public:
    CTemplateRepository() = default;
    ~CTemplateRepository() override = default;
};

} // namespace OrmModel
