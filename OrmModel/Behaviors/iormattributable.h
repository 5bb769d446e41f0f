#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnString/smartstring.h>

namespace OrmModel
{
class CAttribute;
} // namespace OrmModel

namespace Logic
{

// A model object that carries a tree of ORM attributes and names itself in messages.
class IOrmAttributable
{
public:
    virtual ~IOrmAttributable() = default;

    // The root attribute of the object's tree.
    virtual void SetOrmAttributes(OrmModel::TSingle<OrmModel::CAttribute> attributes) = 0;
    virtual OrmModel::TSingle<OrmModel::CAttribute> GetOrmAttributes() const = 0;
    // "Entity 'Customer'" and the like, the word translated in the class's own context.
    virtual String::CSmartString<wchar_t> GetOrmObjectIdentification() const = 0;
};

} // namespace Logic
