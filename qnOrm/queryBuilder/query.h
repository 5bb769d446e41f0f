#pragma once

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta
{
namespace Database
{
class CDataResult;
} // namespace Database

namespace Orm
{

class CQueryBuilder;

// The executable form of a builder's SELECT. Every request regenerates the SQL through the
// generator's cache and runs it with the builder's values bound. Copies share one state; the
// builder must outlive every copy.
class CQuery
{
public:
    typedef String::CSmartString<wchar_t> WString;
    static constexpr int kNoLimit = 2147483646;
    class CQueryImpl;

    explicit CQuery(CQueryBuilder& builder);

    // The objects of all rows, each once, objects already in the identity map reused. A limit in
    // the builder stays in force.
    COrmObjectCollectionContainer GetResultCollection();
    // The object of the first row, or empty. Without a limit in the builder it puts LIMIT 1
    // there, which every later request of the builder carries.
    COrmObjectSingleContainer GetSingleResult();

    // The result table, owned by the caller; a limit other than kNoLimit stays in the builder.
    boost::shared_ptr<Database::CDataResult> ExecuteQuery(int limit = kNoLimit);
    // The first cell of the first row, or the null text when there is no row.
    WString GetScalarValue();
    // That column of the first row; the null text without a row or such a column.
    WString GetFirstRowValue(WString columnName);

    bool SharesStateWith(const CQuery& other) const { return m_pImpl == other.m_pImpl; }

private:
    boost::shared_ptr<CQueryImpl> m_pImpl;
};

} // namespace Orm
} // namespace Quenta
