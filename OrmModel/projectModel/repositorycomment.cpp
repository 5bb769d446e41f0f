/*
 * Creates a comment, sets its caption and module, and only then attaches it to the entity manager,
 * so both are in place when the manager receives the object the caller gets back.
 */
#include <OrmModel/projectModel/repositorycomment.h>

#include <OrmModel/projectModel/comment.h>
#include <OrmModel/projectModel/module.h>

#include <qnOrm/interfaces/iormentitymanager.h>

namespace OrmModel
{

TSingle<CComment> CCommentRepository::CreateComment(TSingle<CModule> module,
                                                    String::CSmartString<wchar_t> caption)
{
    TSingle<CComment> comment;
    comment.CreateIfEmpty();
    comment->SetCaption(caption);
    comment->SetModule(module);
    GetEntityManager().Attach(comment.Get());
    return comment;
}

} // namespace OrmModel
