#pragma once

#include <OrmModel/projectModel/baseindex.h>

namespace OrmModel
{

// The model class of entity Index.
class CIndex : public BaseObjects::CBaseIndex
{
public:
    CIndex() = default;
    CIndex(const CIndex& source) = default;
    ~CIndex() override = default;
};

} // namespace OrmModel
