#pragma once

#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/interfacecontainer.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/interfaceobject.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/singleholder.h>

#include <cstddef>
#include <tuple>

namespace Quenta {
namespace Containers {

// Two parts of one type T in one container: NammedObject<T, stFirst> and NammedObject<T, stSecond>.
template <class T, class Parameter>
struct NammedObject
{
};

template <class Part, class Allocator>
struct PartHolder
{
    using Type = SingleHolder<Part, Allocator, NullParameter>;
    using Element = Part;
};
template <class T, class Parameter, class Allocator>
struct PartHolder<NammedObject<T, Parameter>, Allocator>
{
    using Type = SingleHolder<T, Allocator, Parameter>;
    using Element = T;
};

// A node with a fixed number of named single parts, each in its own holder.
template <class Allocator, class... Parts>
class CSinglesContainerBase : public ITreeContainer
{
public:
    static constexpr unsigned int kPartCount = sizeof...(Parts);

    template <std::size_t I>
    auto& Part()
    {
        return std::get<I>(m_parts);
    }
    template <std::size_t I>
    const auto& Part() const
    {
        return std::get<I>(m_parts);
    }

    unsigned int GetChildCount() const override { return kPartCount; }
    ITreeObject* GetChildObject(unsigned int index) const override
    {
        return ChildAt<0>(index);
    }
    bool HasChildObject(unsigned int index) const override { return IsSetAt<0>(index); }

private:
    template <std::size_t I>
    ITreeObject* ChildAt(unsigned int index) const
    {
        if constexpr (I < kPartCount) {
            if (index == I)
                return const_cast<ITreeObject*>(
                    static_cast<const ITreeObject*>(&std::get<I>(m_parts).Get()));
            return ChildAt<I + 1>(index);
        } else {
            return nullptr;
        }
    }
    template <std::size_t I>
    bool IsSetAt(unsigned int index) const
    {
        if constexpr (I < kPartCount) {
            return index == I ? std::get<I>(m_parts).IsSet() : IsSetAt<I + 1>(index);
        } else {
            return false;
        }
    }

    std::tuple<typename PartHolder<Parts, Allocator>::Type...> m_parts;
};

template <class T1, class Allocator>
class CSinglesContainer1 : public CSinglesContainerBase<Allocator, T1>
{
};
template <class T1, class T2, class Allocator>
class CSinglesContainer2 : public CSinglesContainerBase<Allocator, T1, T2>
{
};
template <class T1, class T2, class T3, class Allocator>
class CSinglesContainer3 : public CSinglesContainerBase<Allocator, T1, T2, T3>
{
};
template <class T1, class T2, class T3, class T4, class Allocator>
class CSinglesContainer4 : public CSinglesContainerBase<Allocator, T1, T2, T3, T4>
{
};
template <class T1, class T2, class T3, class T4, class T5, class Allocator>
class CSinglesContainer5 : public CSinglesContainerBase<Allocator, T1, T2, T3, T4, T5>
{
};
template <class T1, class T2, class T3, class T4, class T5, class T6, class Allocator>
class CSinglesContainer6 : public CSinglesContainerBase<Allocator, T1, T2, T3, T4, T5, T6>
{
};

} // namespace Containers
} // namespace Quenta
