#pragma once

#include <qnCore/qnDataStructures/templateContainers/interfaces/iiterable.h>

namespace Quenta {
namespace Containers {

template <class Source, class Target, class Convert>
class AlgorithmValueConvert;

// The iterator of a converting view: walks the source iterator and keeps the converted value
// of the element it last handed out.
template <class Source, class Target, class Convert>
class AlgorithmValueConvertIterator : public IIterator<Target>
{
public:
    AlgorithmValueConvertIterator(const AlgorithmValueConvert<Source, Target, Convert>* pView,
                                  IIterator<Source>* pSource)
        : m_pView(pView), m_pSource(pSource)
    {
    }
    AlgorithmValueConvertIterator(const AlgorithmValueConvertIterator&) = delete;
    AlgorithmValueConvertIterator& operator=(const AlgorithmValueConvertIterator&) = delete;
    ~AlgorithmValueConvertIterator() override
    {
        if (m_pSource != nullptr)
            m_pSource->Release();
    }

    IIterator<Target>* NewIterator() const override { return m_pView->CreateIterator(); }
    bool IsEnd() const override { return m_pSource->IsEnd(); }
    Target* Next() override
    {
        Source* pElement = m_pSource->Next();
        m_current = m_pView->GetConvert()(*pElement);
        return &m_current;
    }
    void Skip(int n) override { m_pSource->Skip(n); }

private:
    const AlgorithmValueConvert<Source, Target, Convert>* m_pView;
    IIterator<Source>* m_pSource;
    Target m_current;
};

// An iterable view of a source list whose elements come out converted: Convert makes a Target
// of a const Source&. The source must outlive the view and its iterators.
template <class Source, class Target, class Convert>
class AlgorithmValueConvert : public IIterable<Target>
{
public:
    using Iterator = AlgorithmValueConvertIterator<Source, Target, Convert>;

    explicit AlgorithmValueConvert(const IIterable<Source>& source, Convert convert = Convert())
        : m_source(source), m_convert(convert)
    {
    }

    IIterator<Target>* CreateIterator() const override
    {
        return new Iterator(this, m_source.CreateIterator());
    }
    bool IsEnd(const IIterator<Target>* pIterator) const override { return pIterator->IsEnd(); }
    Target* Next(IIterator<Target>* pIterator) const override
    {
        return pIterator->template GetAs<Iterator>().Next();
    }
    void Skip(IIterator<Target>* pIterator, int n) const override
    {
        pIterator->template GetAs<Iterator>().Skip(n);
    }

    const Convert& GetConvert() const { return m_convert; }

private:
    const IIterable<Source>& m_source;
    Convert m_convert;
};

} // namespace Containers
} // namespace Quenta
