// A query generator over the compiled-in SQLite stylesheet, for the ORM tests.
#pragma once

#include "qnormtestfakes.h"

#include <qnOrm/dbConnection/connection/sqliteadapter.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlquerygenerator.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlquerygeneratorcachesimple.h>
#include <qnOrm/qql/queryGenerator/qqlstylesheets.h>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <string>

namespace QnOrmTest {

// Adapter, cache and generator of the SQLite dialect, as the application's configuration holds
// them.
class CSqliteGenerator
{
public:
    CSqliteGenerator() : generator(adapter, OpenStylesheet(), cache) {}

    Quenta::Database::Adapters::SqliteAdapter adapter;
    Quenta::Orm::Qql::CQqlQueryGeneratorCacheSimple cache;
    Quenta::Orm::Qql::CQqlQueryGenerator generator;

private:
    static boost::shared_ptr<Quenta::CAbstractFile> OpenStylesheet()
    {
        Quenta::Orm::Qql::QqlStylesheets::Register();
        QFile file(QString::fromWCharArray(Quenta::Orm::Qql::QqlStylesheets::kSqlite));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        return boost::shared_ptr<Quenta::CAbstractFile>(
            new CBytesFile(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                           Quenta::Orm::Qql::QqlStylesheets::kSqlite));
    }
};

} // namespace QnOrmTest
