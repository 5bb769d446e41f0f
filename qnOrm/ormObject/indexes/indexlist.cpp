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

Index& IndexList::AddIndex(const char* tag)
{
    std::unique_ptr<Index> pIndex(new Index(tag));
    m_indexes.push_back(pIndex.get());
    m_byTag[tag] = pIndex.get();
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
    auto found = m_byTag.find(tag);
    if (found == m_byTag.end()) {
        QN_THROW(MakeOrmException(L"Unknown index type",
                                  L"IndexMap doesn't contain index with type [%s]",
                                  tag != nullptr ? tag : "(NULL)"));
    }
    return *found->second;
}

} // namespace Orm
} // namespace Quenta
