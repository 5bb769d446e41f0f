#pragma once

#include <qnCore/qnDataStructures/datastructureexception.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace Containers2 {

class PropertyHolder;
class ChildHolder;

// Room of a node's registration lists: 14 holders and the null end mark.
constexpr int kMaxRegisteredHolders = 14;

// The text of a registered name, shared by every node that registers the same name: the names
// are literals of the node classes, and each of thousands of nodes used to copy them.
String::CSmartString<wchar_t> RegisteredName(const wchar_t* name);

// A cursor over one registration list.
template <class Holder>
struct stContainerBuilder
{
    Holder** m_pFirst;
    int m_nCount;

    // Stores the holder at the cursor and gives it its name.
    void Add(Holder& holder, const wchar_t* name)
    {
        if (m_nCount >= kMaxRegisteredHolders) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"Too many registered holders",
                "A hierarchy container can register at most %d holders of a kind",
                kMaxRegisteredHolders));
        }
        m_pFirst[m_nCount++] = &holder;
        holder.SetName(RegisteredName(name));
    }
};

typedef stContainerBuilder<PropertyHolder> PropertyBuilder;
typedef stContainerBuilder<ChildHolder> ChildHolderBuilder;

// An event raised on a node.
struct stContainerEvent
{
    int nKind;
    void* pData;
};

} // namespace Containers2
} // namespace Quenta
