#pragma once

#include <qnOrm/dbConnection/connection/iconnectionparams.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>

namespace Quenta {
namespace Database {

// An SQLite database by file name or URI ("file::memory:?cache=shared" is the shared in-memory
// one).
class SqliteConnectionParams : public IConnectionParams
{
public:
    // Only a database on disk has a folder to create and a file to delete.
    bool bInMemory = false;
    Quenta::CFilePath path;
};

} // namespace Database
} // namespace Quenta
