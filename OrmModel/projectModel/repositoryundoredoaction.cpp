#include <OrmModel/projectModel/repositoryundoredoaction.h>

#include <OrmModel/projectModel/undoredoaction.h>

#include <OrmModel/schema/undoredoactiontags.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>

namespace OrmModel
{

namespace
{
// Two null texts are equal; a null text equals no other text.
bool SameText(const String::CSmartString<wchar_t>& a, const String::CSmartString<wchar_t>& b)
{
    if (a.IsNull() || b.IsNull())
        return a.IsNull() && b.IsNull();
    return a == b;
}
} // namespace

TSingle<CUndoRedoAction> CUndoRedoActionRepository::GetLastAction()
{
    Quenta::Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectEntity(L"e");
    builder.From<ProjectModel::UndoRedoAction>(L"e");
    builder.OrderBy<ProjectModel::UndoRedoAction::Id>(L"e", 0,
                                                      Quenta::Orm::DataTypes::enmDataTypeNone);
    TSingle<CUndoRedoAction> last;
    last.Attach(builder.CreateQuery().GetSingleResult().Get());
    return last;
}

bool CUndoRedoActionRepository::IsLastAction(WString objectName, int objectId, WString action)
{
    TSingle<CUndoRedoAction> last = GetLastAction();
    last.CreateIfEmpty();
    return SameText(last->GetObjectName(), objectName) && last->GetObjectId() == objectId &&
           SameText(last->GetAction(), action);
}

} // namespace OrmModel
