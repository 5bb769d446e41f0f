#pragma once

namespace Quenta
{
namespace Orm
{
class IOrmObject;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{
namespace BaseObjects
{

// The link operations of the generated model classes. Each keeps both ends of one association
// in step; the ends are found through the objects' association lists by tag. An earlier
// partner is looked for only among the objects held or in the identity map, never in the
// database. A null target unlinks.
namespace LinkOperations
{

// An owner-side to-one without an other side: only the own end changes.
void SetOneSided(Quenta::Orm::IOrmObject& self, const char* ownTag,
                 Quenta::Orm::IOrmObject* pTarget);
// An owner-side to-one whose other side is a collection: self leaves its present target's
// collection, then joins the new target's.
void SetWithCollection(Quenta::Orm::IOrmObject& self, const char* ownTag,
                       Quenta::Orm::IOrmObject* pTarget, const char* collectionTag);
// An owner-side one-to-one: the earlier partners of self and of the target lose their links on
// both sides before the two are linked.
void SetWithPartner(Quenta::Orm::IOrmObject& self, const char* ownTag,
                    Quenta::Orm::IOrmObject* pTarget, const char* inverseTag);
// The same link made from the inverse one-to-one side of self.
void SetPartnerFromInverse(Quenta::Orm::IOrmObject& self, const char* inverseTag,
                           Quenta::Orm::IOrmObject* pPartner, const char* partnerTag);
// The member's own link to the parent, made from the parent's collection; a null member does
// nothing.
void AddToCollection(Quenta::Orm::IOrmObject& parent, const char* collectionTag,
                     Quenta::Orm::IOrmObject* pMember, const char* memberTag);
// Throws the header and the message (its %d the uid) when linking self below pParent through
// self's to-one ownTag would put self at or above pParent, before anything is changed. The walk
// up from pParent reads each parent as the diagram does, loading one known only by its key, and
// ends at an object it has seen, so a loop already in stored data ends it too.
void RefuseEnclosingParent(Quenta::Orm::IOrmObject& self, const char* ownTag,
                           Quenta::Orm::IOrmObject* pParent, const wchar_t* header,
                           const wchar_t* message, int uid);
// The member leaves the parent's collection; its own link is cleared only when it points at
// this parent, so a member of another parent keeps its parent. A null member does nothing.
void RemoveFromCollection(Quenta::Orm::IOrmObject& parent, const char* collectionTag,
                          Quenta::Orm::IOrmObject* pMember, const char* memberTag);

} // namespace LinkOperations
} // namespace BaseObjects
} // namespace OrmModel
