/*
 * Reads the uids in a project's deletion records into the caller's list and then removes those
 * records. The read goes through the query builder, while the removal is a direct SQL statement on
 * the manager's connection; both bind the same narrowed project id. The rows have to be read
 * first, since the removal takes away what the read depends on.
 */
#include <OrmModel/projectModel/repositorydeletedobject.h>

#include <OrmModel/schema/deletedobjecttags.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/utility/statictypeof.h>

#include <algorithm>
#include <climits>
#include <string>

namespace OrmModel
{

namespace
{

const int kNoValue = 2147483646;

// Ids are 32-bit in the database; a wider one can match no row.
int NarrowId(long id)
{
    // Clamping is used because a plain cast could land on another row's id: where long has 64
    // bits, 4294967301 would be cut to 5, while here it becomes 2147483647.
    return static_cast<int>(std::max<long>(INT_MIN, std::min<long>(INT_MAX, id)));
}

int CellValue(const String::CSmartString<wchar_t>& text)
{
    if (text.IsNull())
        return kNoValue;
    if (text.IsEmpty())
        return 0;
    // std::stoi throws for text that doesn't start with a number or exceeds int, which ends the
    // call before any record is removed.
    return std::stoi(std::wstring(text.c_str()));
}

} // namespace

bool CDeletedObjectRepository::TakeDeletedObjectUids(std::list<int>& uids, long projectId)
{
    typedef ProjectModel::DeletedObject Tag;
    Quenta::Orm::IOrmEntityManager& manager = GetEntityManager();
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    builder.Select<Tag::ObjectUid>(L"do", L"uid");
    builder.From<Tag>(L"do");
    builder.GetWhereGroup().AddFieldCondition(Quenta::Orm::StaticTypeOf<Tag::OwnerProjectId>(),
                                              L"do", Quenta::CVariantValue(NarrowId(projectId)), 0,
                                              0);
    const boost::shared_ptr<Quenta::Database::CDataResult> pRows =
        builder.CreateQuery().ExecuteQuery();
    // Uids are added behind whatever the caller's list already holds.
    for (unsigned int row = 0; row < pRows->GetRowCount(); ++row)
        uids.push_back(CellValue(pRows->GetValue(row, L"uid")));
    if (!uids.empty())
        DeleteProjectRecords(manager, projectId);
    return true;
}

void CDeletedObjectRepository::DeleteProjectRecords(Quenta::Orm::IOrmEntityManager& manager,
                                                    long projectId)
{
    Quenta::Orm::TVariableList values;
    // The id is bound to the [[?]] mark of the statement and not written into its text.
    values.AddNew(Quenta::CVariantValue(NarrowId(projectId)));
    manager.GetConnection()->ExecuteNonQuery(
        L"DELETE FROM [DeletedObject] WHERE OwnerProject_id = [[?]]", values);
}

} // namespace OrmModel
