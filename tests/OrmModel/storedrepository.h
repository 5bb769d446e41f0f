// The plain repository base for one entity of the project model, named by its tag: what the
// stored-model fixtures register for every entity they load.
#pragma once

#include <qnOrm/repository/repository.h>

namespace OrmModelTest
{

class CStoredRepository : public Quenta::Orm::CRepository
{
public:
    explicit CStoredRepository(const char* tag) : m_tag(tag) {}
    const char* GetObjectType() const override { return m_tag; }

private:
    const char* m_tag;
};

} // namespace OrmModelTest
