#include <OrmModel/tblaConfiguration/repositorymvcwithorm.h>

#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/mvcwithorm.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/interfaces/iormentitymanager.h>

namespace OrmModel
{

TSingle<CMvcWithOrm> CMvcWithOrmRepository::GetOrCreate(TSingle<CMvcFramework> mvc,
                                                        TSingle<COrmFramework> orm)
{
    // The handles do not create on use: an empty one would give a lookup without its object.
    mvc.CreateIfEmpty();
    orm.CreateIfEmpty();
    TSingle<CMvcWithOrm> pair = GetById(mvc, orm);
    if (pair.IsEmpty()) {
        pair.CreateIfEmpty();
        pair->SetMvc(mvc);
        pair->SetOrm(orm);
        GetEntityManager().Attach(pair.Get());
    }
    return pair;
}

} // namespace OrmModel
