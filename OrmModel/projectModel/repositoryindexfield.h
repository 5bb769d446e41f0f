#pragma once

#include <OrmModel/projectModel/baseindexfieldrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>

namespace OrmModel
{

// The repository of CIndexField; a deleted object leaves a record for its project.
class CIndexFieldRepository : public BaseObjects::CIndexFieldBaseRepository,
                              public Logic::INotifyDeleteRepository
{
public:
    CIndexFieldRepository() = default;
    ~CIndexFieldRepository() override = default;
};

} // namespace OrmModel
