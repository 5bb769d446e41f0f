#pragma once

#include <qnOrm/utility/iormobjectfactory.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnDataStructures/smartObject/innercontainerstl.h>

#include <map>
#include <utility>
#include <vector>

namespace Quenta
{
namespace Orm
{

class IOrmObject;

namespace ObjectFactory
{
// Throws "CreateOrmObject failed" / "Unknown class name [%ts]"; a null name prints "(NULL)".
[[noreturn]] void ThrowUnknownClassName(const char* typeName);
} // namespace ObjectFactory

// A new object of the model class, as its default constructor makes it; the memory manager
// the containers report to exists first.
template <class Class, class MM> IOrmObject* NewOrmObject()
{
    MM::Instance();
    return new Class();
}

// A new empty list that takes only objects of the model class.
template <class Class, class MM>
Quenta::SmartObject3::CInnerContainerStl<IOrmObject, IOrmObject, std::vector, MM>*
NewOrmObjectArray()
{
    MM::Instance();
    return new Quenta::SmartObject3::CInnerContainerStl<Class, IOrmObject, std::vector, MM>();
}

// Creates the model's objects by the type name of their entity tag. The registry finds a name
// by its address only: every name is the one text StaticTypeOf gives for its tag.
template <class MM> class COrmObjectFactory : public IOrmObjectFactory
{
public:
    typedef Quenta::SmartObject3::CInnerContainerStl<IOrmObject, IOrmObject, std::vector, MM>
        TArray;
    typedef IOrmObject* (*TObjectCreator)();
    typedef TArray* (*TArrayCreator)();

    COrmObjectFactory() = default;

    IOrmObject* CreateOrmObject(const char* typeName) const override
    {
        return Row(typeName).first();
    }
    TArray* CreateOrmObjectArray(const char* typeName) const override
    {
        return Row(typeName).second();
    }

    // A row already stored under that address is replaced.
    void RegisterOrmObjectCreators(const char* typeName, TObjectCreator objectCreator,
                                   TArrayCreator arrayCreator)
    {
        m_registry[typeName] = TRow(objectCreator, arrayCreator);
    }
    template <class Tag, class Class> void RegisterOrmObject()
    {
        RegisterOrmObjectCreators(StaticTypeOf<Tag>(), &NewOrmObject<Class, MM>,
                                  &NewOrmObjectArray<Class, MM>);
    }

    unsigned int GetCount() const { return static_cast<unsigned int>(m_registry.size()); }
    bool HasRow(const char* typeName) const { return m_registry.count(typeName) != 0; }

private:
    typedef std::pair<TObjectCreator, TArrayCreator> TRow;

    const TRow& Row(const char* typeName) const
    {
        auto found = m_registry.find(typeName);
        if (found == m_registry.end())
            ObjectFactory::ThrowUnknownClassName(typeName);
        return found->second;
    }

    // std::less on pointers: ordered by address, never by the characters.
    std::map<const char*, TRow> m_registry;
};

} // namespace Orm
} // namespace Quenta
