// The model database of the Logic and Services tests: an application context over the shared
// in-memory database, made before and ended after the objects that live in it.
#pragma once

#include <support/queryrows.h>

#include <Logic/configurationTolvi/applicationcontext.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <string>
#include <vector>

namespace TolviTest {

class CModelDatabase
{
public:
    CModelDatabase() : m_context(Logic::ApplicationContextInMemoryModel, nullptr) {}

    Quenta::Orm::IOrmEntityManager& EntityManager() { return m_context.GetEntityManager(); }

    // Every row of the query, its values joined by "|"; SQL NULL reads "(NULL)".
    std::vector<std::string> Rows(const std::string& sql)
    {
        return QueryRows(*EntityManager().GetConnection(), sql);
    }

private:
    Logic::CApplicationContext m_context;
};

} // namespace TolviTest
