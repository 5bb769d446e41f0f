#include <OrmModel/projectModel/repositoryindexfield.h>

#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/index.h>
#include <OrmModel/projectModel/indexfield.h>

#include <qnOrm/interfaces/iormentitymanager.h>

namespace OrmModel
{

TSingle<CIndexField> CIndexFieldRepository::GetOrCreate(TSingle<CIndex> index,
                                                        TSingle<CField> field)
{
    TSingle<CIndexField> indexField = GetByFieldAndIndex(field, index);
    if (indexField)
        return indexField;
    indexField.CreateIfEmpty();
    indexField->SetField(field);
    indexField->SetIndex(index);
    GetEntityManager().Attach(indexField.Get());
    return indexField;
}

} // namespace OrmModel
