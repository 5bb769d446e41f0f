#pragma once

#include <OrmModel/projectConfiguration/basedynamicword.h>

namespace OrmModel
{

// The model class of entity DynamicWord.
class CDynamicWord : public BaseObjects::CBaseDynamicWord
{
public:
    CDynamicWord() = default;
    CDynamicWord(const CDynamicWord& source) = default;
    ~CDynamicWord() override = default;
};

} // namespace OrmModel
