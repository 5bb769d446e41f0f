#pragma once

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {
namespace Database {

class CConnection;
class CDataResult;
class IConnectionParams;

namespace Adapters {

// The per-dialect factory and quoting service: parameter records, connections, string literals,
// the schema version and scripts run with foreign keys off. Adapters have no state.
class IDatabaseAdapter
{
public:
    virtual ~IDatabaseAdapter() = default;

    // The value as an SQL string literal.
    virtual String::CSmartString<wchar_t>
    EscapeString(const String::CSmartString<wchar_t>& value) const = 0;
    // New records and connections belong to the caller.
    virtual IConnectionParams* CreateConnectionParams() const = 0;
    virtual CConnection* CreateConnection() const = 0;
    // CreateConnection, then Open with the record; the connection is returned whatever Open
    // answered.
    virtual CConnection* OpenConnection(const IConnectionParams& params) const = 0;
    // Whether the adapter can describe the tables of a database and alter their columns; no
    // adapter of the system can, so schema updates are not offered.
    virtual bool CanDescribeSchema(CConnection& connection) const { return false; }
    virtual bool CanAlterColumns(CConnection& connection) const { return false; }
    virtual boost::shared_ptr<CDataResult> DescribeSchema(CConnection& connection) const
    {
        return boost::shared_ptr<CDataResult>();
    }
    // 0 for a database without a version yet.
    virtual int GetDatabaseVersion(CConnection& connection) const = 0;
    virtual void SetDatabaseVersion(CConnection& connection, int version) const = 0;
    virtual String::CSmartString<wchar_t>
    WrapScriptForeignKeysOff(const String::CSmartString<wchar_t>& script) const = 0;
};

} // namespace Adapters
} // namespace Database
} // namespace Quenta
