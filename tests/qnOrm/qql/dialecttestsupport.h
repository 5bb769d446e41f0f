// Runs QQL trees through a dialect stylesheet the way the query generator does, and SQL on SQLite.
#pragma once

#include <qnOrm/qql/queryGenerator/qqlstylesheets.h>

#include <qnCore/qnDataStructures/codeGenerator/codegeneratorstructured.h>
#include <qnCore/qnDataStructures/metadata/baseobject.h>
#include <qnCore/qnDataStructures/metadata/hierarchyvisitorqqlasxml.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace QqlTest {

// The bytes of a compiled-in resource; empty when it is missing.
inline QByteArray ReadResource(const wchar_t* path)
{
    Quenta::Orm::Qql::QqlStylesheets::Register();
    QFile file(QString::fromWCharArray(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

class DialectPrinter
{
public:
    explicit DialectPrinter(const wchar_t* resource)
    {
        const QByteArray bytes = ReadResource(resource);
        if (bytes.isEmpty() ||
            !m_xslt.LoadFromMemory(bytes.constData(), static_cast<unsigned int>(bytes.size()),
                                   resource))
            throw std::runtime_error("stylesheet resource missing or broken");
    }

    // The SQL text with its marks, lines joined by "\n" and one more at the end.
    std::string Sql(const Quenta::Metadata::BaseObject& command)
    {
        Quenta::Metadata::HierarchyVisitorQqlAsXml visitor;
        visitor.SetWithValues(false);
        visitor.TraverseTree(&command);
        return FromDocument(visitor.GetDocument());
    }

    std::string FromDocument(Quenta::CXmlManipulator& document)
    {
        boost::shared_ptr<Quenta::CXmlManipulator> result = m_xslt.Transform(document);
        if (!result)
            throw std::runtime_error("transformation failed");
        Quenta::CCodeGeneratorStructured generator;
        generator.Generate(result->GetRootElement());
        return String::ConvertToStdString(
            generator.GetResult(String::CSmartString<wchar_t>(L"\n"), true));
    }

private:
    Quenta::CXsltManipulator m_xslt;
};

// Runs setup, then the SQL with every mark as NULL, on a new in-memory database; the empty text
// when both succeed, else SQLite's message.
inline std::string RunOnSqlite(const std::string& setup, std::string sql)
{
    for (size_t at = sql.find("[[?]]"); at != std::string::npos; at = sql.find("[[?]]", at))
        sql.replace(at, 5, "NULL");
    sqlite3* pDb = nullptr;
    sqlite3_open(":memory:", &pDb);
    std::string error;
    for (const std::string* pText : {&setup, static_cast<const std::string*>(&sql)}) {
        char* pMessage = nullptr;
        if (sqlite3_exec(pDb, pText->c_str(), nullptr, nullptr, &pMessage) != SQLITE_OK) {
            error = pMessage != nullptr ? pMessage : "error";
            sqlite3_free(pMessage);
            break;
        }
    }
    sqlite3_close(pDb);
    return error;
}

} // namespace QqlTest
