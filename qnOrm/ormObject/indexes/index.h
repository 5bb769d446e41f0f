#pragma once

#include <vector>

namespace Quenta
{
namespace Orm
{

class IOrmObjectProperty;
class IOrmObjectAssociation;

// One column group of a unique key: a property (kind 0) or an association's foreign key (kind 1).
struct stIndexPart {
    enum TenmKind { KindProperty = 0, KindAssociation = 1 };

    TenmKind kind;
    IOrmObjectProperty* pProperty;
    IOrmObjectAssociation* pAssociation;
};

// One unique key of an object: its parts in the order the generated holder adds them.
class Index
{
public:
    typedef std::vector<stIndexPart> Parts;

    explicit Index(const char* tag) : m_tag(tag) {}
    Index(const Index&) = delete;
    Index& operator=(const Index&) = delete;

    Index& AddPropertyPart(IOrmObjectProperty* pProperty)
    {
        m_parts.push_back(stIndexPart{stIndexPart::KindProperty, pProperty, nullptr});
        return *this;
    }
    Index& AddAssociationPart(IOrmObjectAssociation* pAssociation)
    {
        m_parts.push_back(stIndexPart{stIndexPart::KindAssociation, nullptr, pAssociation});
        return *this;
    }

    void Reserve(unsigned int partCount) { m_parts.reserve(partCount); }
    const char* GetTag() const { return m_tag; }
    const Parts& GetParts() const { return m_parts; }
    Parts::const_iterator begin() const { return m_parts.begin(); }
    Parts::const_iterator end() const { return m_parts.end(); }

private:
    const char* m_tag;
    Parts m_parts;
};

} // namespace Orm
} // namespace Quenta
