/*
 * Turns each value into an UPDATE statement, with names from the model map and the literal from
 * the database adapter, and appends it to one text that Apply sends in a single call.
 */
#include <Logic/diagramLogic/diagramserializerfixmissingvalues.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/dbConnection/connection/idatabaseadapter.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/utility/imodelstaticmap.h>

namespace Logic
{

CDiagramSerializerFixMissingValues::CDiagramSerializerFixMissingValues(
    Quenta::Orm::IOrmEntityManager& manager)
    : m_entityManager(manager), m_sql(L"")
{
}

void CDiagramSerializerFixMissingValues::AddValue(const char* columnStaticType, int rowId,
                                                  const String::CSmartString<wchar_t>& value)
{
    const Quenta::Orm::ModelMap::CFieldMap& field =
        m_entityManager.GetModelStaticMap()
            ->GetModelElementByType<Quenta::Orm::ModelMap::CFieldMap>(columnStaticType);
    const String::CSmartString<wchar_t> literal =
        m_entityManager.GetConnection()->GetAdapter().EscapeString(value);
    // The format puts no quotes around the value, so the escaped literal has to bring its own. Row
    // 7 of a table T with a column C gives UPDATE [T] SET [C] = literal WHERE ID=7; and a line
    // break.
    m_sql.AppendFormat(L"UPDATE [%ts] SET [%ts] = %ts WHERE ID=%d;\n",
                       field.GetOwnerEntity().GetName().c_str(), field.GetName().c_str(),
                       literal.c_str(), rowId);
}

void CDiagramSerializerFixMissingValues::Apply()
{
    if (m_sql.IsNullOrEmpty())
        return;
    m_entityManager.GetConnection()->ExecuteNonQuery(m_sql.c_str());
}

} // namespace Logic
