/*
 * Ties dynamic words to their own repository class, which adds no data members to the base.
 */
#pragma once

#include <OrmModel/projectConfiguration/basedynamicwordrepository.h>

namespace OrmModel
{

// The repository of CDynamicWord.
class CDynamicWordRepository : public BaseObjects::CDynamicWordBaseRepository
{
public:
    CDynamicWordRepository() = default;
    ~CDynamicWordRepository() override = default;
};

} // namespace OrmModel
