// Comments on the diagram and the records of deleted objects: their values, their links to a
// module, a region and a project, and the delete pass.
#include <tests/OrmModel/storedmodel.h>
#include <tests/qnOrm/ormtestgraph.h>

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/projectModel/comment.h>
#include <OrmModel/projectModel/deletedobject.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/schema/commenttags.h>
#include <OrmModel/schema/deletedobjecttags.h>
#include <OrmModel/schema/projecttags.h>

#include <qnOrm/ormObject/object/iormobjectprimarykey.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
typedef OrmModel::ProjectModel PM;
typedef PM::Comment C;
using OrmModel::TSingle;
using OrmModelTest::EndOf;
using OrmModelTest::Ids;
using OrmModelTest::Members;
using OrmModelTest::PropertyOf;
using OrmTestGraph::Held;

const int kNull = 2147483646;

template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

template <class T> TSingle<T> None()
{
    return TSingle<T>();
}

std::string N(const String::CSmartString<wchar_t>& text)
{
    return String::ConvertToStdString(text);
}

TEST(Comment, NewObjectAndItsCopyReadNull)
{
    OrmModel::CComment comment;
    EXPECT_EQ(kNull, comment.GetId());
    EXPECT_EQ("(NULL)", N(comment.GetCaption()));
    EXPECT_EQ("(NULL)", N(comment.GetVisBkColor()));
    EXPECT_EQ(kNull, comment.GetVisSizeX2());
    EXPECT_FALSE(comment.HasModule());
    EXPECT_FALSE(comment.HasRegion());

    Held<OrmModel::CModule> module;
    Held<OrmModel::CComment> source;
    source->SetCaption(L"abc");
    source->SetModule(S(module));
    OrmModel::CComment copy(*source.pObject);
    EXPECT_EQ("(NULL)", N(copy.GetCaption()));
    EXPECT_FALSE(copy.HasModule());
    EXPECT_EQ(1u, module->GetComments(false).GetCount());
}

TEST(Comment, TextsKeepTheirBufferAndCountAsChangedAgainstTheAcceptedValue)
{
    OrmModel::CComment comment;
    comment.SetVisBkColor(L"#ffeedd");
    comment.SetVisTxtColor(L"black");
    EXPECT_EQ("#ffeedd", N(comment.GetVisBkColor()));
    EXPECT_EQ("black", N(comment.GetVisTxtColor()));

    Orm::IOrmObjectProperty& caption = PropertyOf<C::Caption>(comment);
    const String::CSmartString<wchar_t> text(L"Note");
    comment.SetCaption(text);
    EXPECT_TRUE(caption.IsModified());
    EXPECT_EQ(text.c_str(), comment.GetCaption().c_str());
    caption.AcceptChanges();
    comment.SetCaption(L"Note");
    EXPECT_FALSE(caption.IsModified());
    comment.SetCaption(L"note");
    EXPECT_TRUE(caption.IsModified());
}

TEST(Comment, ModuleAndRegionKeepTheirCommentsInStep)
{
    Held<OrmModel::CModule> first, second;
    Held<OrmModel::CRegion> region;
    Held<OrmModel::CComment> comment, other;
    comment->SetModule(S(first));
    comment->SetModule(S(second));
    EXPECT_FALSE(first->HasAnyComments());
    EXPECT_TRUE(second->HasComments(S(comment)));
    EXPECT_EQ(second.pObject, comment->GetModule(false).Get());

    // The present module again: removed and attached, now at the end.
    other->SetModule(S(second));
    comment->SetModule(S(second));
    EXPECT_EQ((std::vector<Orm::IOrmObject*>{other.pObject, comment.pObject}),
              Members(second->GetComments(false)));

    comment->SetRegion(S(region));
    EXPECT_TRUE(region->HasComments(S(comment)));
    comment->SetRegion(None<OrmModel::CRegion>());
    EXPECT_FALSE(region->HasAnyComments());
    EXPECT_FALSE(comment->HasRegion());
    // Without a region an empty container changes nothing.
    other->SetRegion(None<OrmModel::CRegion>());
    EXPECT_FALSE(EndOf<C::Associations::Region>(*other.pObject).IsModified());

    // OwnerProject and OrmAttribute have no other side and are always marked.
    other->SetOwnerProject(None<OrmModel::CProject>());
    other->SetOrmAttribute(None<OrmModel::CAttribute>());
    EXPECT_TRUE(EndOf<C::Associations::OwnerProject>(*other.pObject).IsModified());
    EXPECT_TRUE(EndOf<C::Associations::OrmAttribute>(*other.pObject).IsModified());
}

TEST(Comment, DeletePassTakesTheCommentOutOfModuleAndRegion)
{
    Held<OrmModel::CModule> module;
    Held<OrmModel::CRegion> region;
    Held<OrmModel::CProject> project;
    Held<OrmModel::CAttribute> attribute;
    Held<OrmModel::CComment> comment;
    comment->SetOwnerProject(S(project));
    comment->SetModule(S(module));
    comment->SetOrmAttribute(S(attribute));
    comment->SetRegion(S(region));

    comment->OnDeleted();
    EXPECT_FALSE(module->HasComments(S(comment)));
    EXPECT_FALSE(region->HasComments(S(comment)));
    EXPECT_FALSE(comment->HasOwnerProject());
    EXPECT_FALSE(comment->HasModule());
    EXPECT_FALSE(comment->HasOrmAttribute());
    EXPECT_FALSE(comment->HasRegion());
}

TEST(Comment, StoredModuleNotInMemoryIsNeitherReadNorTouched)
{
    OrmModelTest::stStoredModel f;
    f.SeedProject();
    f.Run("INSERT INTO [Comment](id, caption, uid, uuid, tmpDirtyFlag, ownerProject_id, "
          "module_id, region_id) VALUES (1, 'Note', 5, 'c-1', 0, 1, 1, 1)");
    TSingle<OrmModel::CComment> comment = f.Load<PM::Comment, OrmModel::CComment>(1);
    f.TakeQueries();
    ASSERT_TRUE(comment->HasModule());
    ASSERT_TRUE(comment->HasRegion());

    Held<OrmModel::CModule> module;
    comment->SetModule(S(module));
    comment->SetRegion(None<OrmModel::CRegion>());
    EXPECT_EQ(0, f.TakeQueries());
    EXPECT_EQ(module.pObject, comment->GetModule(false).Get());
    EXPECT_FALSE(comment->HasRegion());

    // Once read, the region of a stored comment is left on both sides.
    TSingle<OrmModel::CComment> other = f.Load<PM::Comment, OrmModel::CComment>(1);
    EXPECT_EQ(comment.Get(), other.Get());
    TSingle<OrmModel::CRegion> region = f.Load<PM::Region, OrmModel::CRegion>(1);
    EXPECT_EQ(std::vector<int>{1}, Ids(region->GetComments(false)));
    comment->SetRegion(region);
    comment->SetRegion(None<OrmModel::CRegion>());
    EXPECT_FALSE(region->HasAnyComments());
}

// --- Deleted-object records.

TEST(DeletedObject, RecordMovesBetweenProjects)
{
    Held<OrmModel::CDeletedObject> record;
    EXPECT_EQ(kNull, record->GetId());
    EXPECT_EQ(kNull, record->GetObjectUid());
    EXPECT_FALSE(record->HasOwnerProject());

    Held<OrmModel::CProject> first, second;
    record->SetObjectUid(12);
    record->SetOwnerProject(S(first));
    EXPECT_TRUE(first->HasDeletedObjects(S(record)));
    record->SetOwnerProject(S(second));
    EXPECT_FALSE(first->HasAnyDeletedObjects());
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{record.pObject},
              Members(second->GetDeletedObjects(false)));
    EXPECT_EQ(12, record->GetObjectUid());
    // The record has no uid column of its own and so no flagged column.
    for (Orm::IOrmObjectProperty* pProperty : record->GetPropertyList())
        EXPECT_FALSE(pProperty->GetLoadedFlag());
    EXPECT_EQ(0u, record->GetIndexList().GetCount());

    OrmModel::CDeletedObject copy(*record.pObject);
    EXPECT_EQ(kNull, copy.GetObjectUid());
    EXPECT_FALSE(copy.HasOwnerProject());
}

TEST(DeletedObject, RecordsShareUidsAndLeaveTheirProjectWhenDeleted)
{
    OrmModelTest::stStoredModel f;
    f.SeedProject();
    TSingle<OrmModel::CProject> project = f.Load<PM::Project, OrmModel::CProject>(1);
    Held<OrmModel::CDeletedObject> first, second;
    for (OrmModel::CDeletedObject* pRecord : {first.pObject, second.pObject}) {
        pRecord->SetObjectUid(77);
        pRecord->SetOwnerProject(project);
        f.manager.Attach(pRecord);
    }
    f.manager.Flush();
    EXPECT_EQ(2, f.Count("DeletedObject", "objectUid = 77 AND ownerProject_id = 1"));
    EXPECT_EQ(2u, project->GetDeletedObjects(false).GetCount());

    f.manager.Remove(first.pObject);
    f.manager.Flush();
    EXPECT_EQ(1, f.Count("DeletedObject"));
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{second.pObject},
              Members(project->GetDeletedObjects(false)));
    EXPECT_FALSE(first->HasOwnerProject());
}

} // namespace
