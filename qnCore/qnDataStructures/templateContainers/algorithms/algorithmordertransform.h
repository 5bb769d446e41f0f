#pragma once

#include <qnCore/qnDataStructures/datastructureexception.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/icolumnablecontainer.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/iiterable.h>

#include <typeinfo>
#include <vector>

namespace Quenta {
namespace Containers {

template <class T>
class AlgorithmOrderTransform;

// Walks an order transform by position; a skip back past the first position stops there.
template <class T>
class AlgorithmOrderTransformIterator : public IIterator<T>
{
public:
    explicit AlgorithmOrderTransformIterator(AlgorithmOrderTransform<T>* pView) : m_pView(pView) {}

    IIterator<T>* NewIterator() const override
    {
        auto* pCopy = new AlgorithmOrderTransformIterator(m_pView);
        pCopy->m_position = m_position;
        return pCopy;
    }
    bool IsEnd() const override { return m_position >= m_pView->GetCount(); }
    T* Next() override { return &m_pView->GetByPosition(m_position++); }
    void Skip(int n) override
    {
        const long long position = static_cast<long long>(m_position) + n;
        m_position = position < 0 ? 0u : static_cast<unsigned int>(position);
    }

private:
    AlgorithmOrderTransform<T>* m_pView;
    unsigned int m_position = 0;
};

// An input row seen in another column order: item i is the input's item at order[i], or a
// default (null) item where order[i] is kNoInput. The input is not owned and changes per row;
// the order is built once and kept.
template <class T>
class AlgorithmOrderTransform : public IColumnableContainer<T>, public IIterable<T>
{
public:
    typedef std::vector<unsigned int> TOrder;
    typedef AlgorithmOrderTransformIterator<T> Iterator;
    // One unsigned type throughout: all bits set.
    static constexpr unsigned int kNoInput = ~0u;

    AlgorithmOrderTransform() = default;
    explicit AlgorithmOrderTransform(TOrder order) : m_order(std::move(order)) {}
    AlgorithmOrderTransform(const AlgorithmOrderTransform&) = delete;
    AlgorithmOrderTransform& operator=(const AlgorithmOrderTransform&) = delete;

    void ClearOrder() { m_order.clear(); }
    void AppendOrder(unsigned int inputIndex) { m_order.push_back(inputIndex); }
    const TOrder& GetOrder() const { return m_order; }
    // Null leaves the transform without input.
    void SetInput(IColumnableContainer<T>* pInput) { m_pInput = pInput; }
    IColumnableContainer<T>* GetInput() const { return m_pInput; }

    T& GetByPosition(unsigned int position) override
    {
        if (m_pInput == nullptr) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"Missing input data", "AlgorithmOrderTransform doesn't have entered input data."));
        }
        if (position >= m_order.size()) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"Requested item is out of AlgorithmOrderTransform bounds",
                "Error getting object [%s] from position %d because AlgorithmOrderTransform has "
                "only %d items.",
                Quenta::DataStructureTypeName(typeid(T)).c_str(), static_cast<int>(position),
                static_cast<int>(m_order.size())));
        }
        const unsigned int input = m_order[position];
        if (input == kNoInput) {
            // A caller may have written through the last null item.
            m_null = T();
            return m_null;
        }
        if (input >= m_pInput->GetCount()) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"Requested item is out of input data bounds",
                "Error getting object [%s] from position %d because input container has only %d "
                "items.",
                Quenta::DataStructureTypeName(typeid(T)).c_str(), static_cast<int>(input),
                static_cast<int>(m_pInput->GetCount())));
        }
        return m_pInput->GetByPosition(input);
    }
    unsigned int GetCount() const override { return static_cast<unsigned int>(m_order.size()); }

    // The iterator reads the input as it is when each item is taken.
    IIterator<T>* CreateIterator() const override
    {
        return new Iterator(const_cast<AlgorithmOrderTransform*>(this));
    }
    bool IsEnd(const IIterator<T>* pIterator) const override { return pIterator->IsEnd(); }
    T* Next(IIterator<T>* pIterator) const override { return pIterator->Next(); }
    void Skip(IIterator<T>* pIterator, int n) const override { pIterator->Skip(n); }

private:
    TOrder m_order;
    IColumnableContainer<T>* m_pInput = nullptr;
    T m_null = T();
};

} // namespace Containers
} // namespace Quenta
