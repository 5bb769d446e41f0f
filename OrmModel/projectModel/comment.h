#pragma once

#include <OrmModel/projectModel/basecomment.h>

namespace OrmModel
{

// The model class of entity Comment.
class CComment : public BaseObjects::CBaseComment
{
public:
    CComment() = default;
    CComment(const CComment& source) = default;
    ~CComment() override = default;
};

} // namespace OrmModel
