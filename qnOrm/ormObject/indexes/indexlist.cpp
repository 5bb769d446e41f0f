/*
 * Creates, finds and finally deletes the unique keys of one object, which are held as raw pointers
 * that the list alone must delete.
 */
#include <qnOrm/ormObject/indexes/indexlist.h>

#include <qnOrm/ormObject/indexes/index.h>
#include <qnOrm/utility/ormexception.h>

#include <memory>

namespace Quenta
{
namespace Orm
{

IndexList::~IndexList()
{
    for (Index* pIndex : m_indexes)
        delete pIndex;
}

Index& IndexList::AddIndex(const char* tag, unsigned int partCount)
{
    // The unique_ptr owns the new index until the list holds its pointer, so a throw from Reserve
    // or push_back frees it. Calling release() any earlier would leak it on such a throw.
    std::unique_ptr<Index> pIndex(new Index(tag));
    pIndex->Reserve(partCount);
    m_indexes.push_back(pIndex.get());
    return *pIndex.release();
}

const Index& IndexList::GetIndex(unsigned int position) const
{
    if (position >= m_indexes.size()) {
        QN_THROW(MakeOrmException(L"Index out of bound",
                                  L"IndexList has only %d items. Required item was %d",
                                  static_cast<int>(m_indexes.size()), static_cast<int>(position)));
    }
    return *m_indexes[position];
}

const Index& IndexList::GetIndex(const char* tag) const
{
    // Searching from the back makes the latest index of a repeated tag win: with tags A, B, A,
    // position 2 is tested first and returned. The test before the decrement lets the unsigned
    // counter stop after position 0.
    for (size_t i = m_indexes.size(); i-- > 0;) {
        if (m_indexes[i]->GetTag() == tag)
            return *m_indexes[i];
    }
    QN_THROW(MakeOrmException(L"Unknown index type",
                              L"IndexMap doesn't contain index with type [%s]",
                              tag != nullptr ? tag : "(NULL)"));
}

} // namespace Orm
} // namespace Quenta
