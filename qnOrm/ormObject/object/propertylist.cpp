/*
 * Gives checked access by position to the property holders of one object and applies accept and
 * modified tests to the whole list.
 */
#include <qnOrm/ormObject/object/propertylist.h>

#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/utility/ormexception.h>

namespace Quenta
{
namespace Orm
{

IOrmObjectProperty& PropertyList::GetHolder(unsigned int position) const
{
    // The position is unsigned, so this one test covers every bad value: with 3 holders, 0 to 2
    // pass and 3 throws.
    if (position >= m_holders.size()) {
        QN_THROW(MakeOrmException(L"Index out of bound",
                                  L"PropertyList has only %d items. Required item was %d",
                                  static_cast<int>(m_holders.size()), static_cast<int>(position)));
    }
    return *m_holders[position];
}

void PropertyList::AcceptChanges()
{
    for (IOrmObjectProperty* pHolder : m_holders)
        pHolder->AcceptChanges();
}

bool PropertyList::IsModified() const
{
    // Stops at the first modified property; an empty list counts as unmodified.
    for (const IOrmObjectProperty* pHolder : m_holders) {
        if (pHolder->IsModified())
            return true;
    }
    return false;
}

} // namespace Orm
} // namespace Quenta
