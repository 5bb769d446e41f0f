#pragma once

#include <OrmModel/projectModel/baseindexfield.h>

namespace OrmModel
{

// The model class of entity IndexField.
class CIndexField : public BaseObjects::CBaseIndexField
{
public:
    CIndexField() = default;
    CIndexField(const CIndexField& source) = default;
    ~CIndexField() override = default;
};

} // namespace OrmModel
