#include <OrmModel/baseObjects/linkoperations.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/interfaces/ormobjectcontainers.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/associationlist.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/smartstring.h>

#include <set>
#include <vector>

namespace OrmModel
{
namespace BaseObjects
{
namespace LinkOperations
{

using Quenta::Orm::COrmObjectSingleContainer;
using Quenta::Orm::IOrmObject;
using Quenta::Orm::IOrmObjectAssociation;

namespace
{

IOrmObjectAssociation& EndOf(IOrmObject& object, const char* tag)
{
    return object.GetAssociationList().GetAssociationHolder(tag);
}

// What a to-one end points at as far as it is in memory; the handle keeps it alive while the
// caller works on it.
COrmObjectSingleContainer PartnerInMemory(IOrmObjectAssociation& end)
{
    if (!end.HasAssociatedObject())
        return COrmObjectSingleContainer();
    return end.GetAssociatedBaseObject(true, false);
}

bool PointsAt(IOrmObjectAssociation& end, IOrmObject* pObject)
{
    return PartnerInMemory(end).Get() == pObject;
}

// Self leaves its present target: the target's collection (or inverse one-to-one side, when it
// names self) loses it, and self's own end is cleared. A target that is not in memory keeps
// nothing to update; only the own end is cleared then.
void DetachFromTarget(IOrmObject& self, IOrmObjectAssociation& own, const char* inverseTag,
                      bool bCollection)
{
    if (!own.HasAssociatedObject())
        return;
    COrmObjectSingleContainer target = own.GetAssociatedBaseObject(true, false);
    if (target.Get() != nullptr) {
        IOrmObjectAssociation& inverse = EndOf(*target.Get(), inverseTag);
        if (bCollection)
            inverse.RemoveAssociatedObject(&self);
        else if (PointsAt(inverse, &self))
            inverse.RemoveAssociatedObject();
    }
    own.RemoveAssociatedObject();
}

} // namespace

void SetOneSided(IOrmObject& self, const char* ownTag, IOrmObject* pTarget)
{
    IOrmObjectAssociation& own = EndOf(self, ownTag);
    if (pTarget != nullptr)
        own.AttachAssociatedObject(pTarget);
    else
        own.RemoveAssociatedObject();
}

void SetWithCollection(IOrmObject& self, const char* ownTag, IOrmObject* pTarget,
                       const char* collectionTag)
{
    IOrmObjectAssociation& own = EndOf(self, ownTag);
    DetachFromTarget(self, own, collectionTag, true);
    if (pTarget == nullptr)
        return;
    EndOf(*pTarget, collectionTag).AttachAssociatedObject(&self);
    own.AttachAssociatedObject(pTarget);
}

void SetWithPartner(IOrmObject& self, const char* ownTag, IOrmObject* pTarget,
                    const char* inverseTag)
{
    IOrmObjectAssociation& own = EndOf(self, ownTag);
    DetachFromTarget(self, own, inverseTag, false);
    if (pTarget == nullptr)
        return;
    IOrmObjectAssociation& inverse = EndOf(*pTarget, inverseTag);
    COrmObjectSingleContainer earlier = PartnerInMemory(inverse);
    if (earlier.Get() != nullptr && earlier.Get() != &self) {
        // Left with a null foreign key: a required one is refused at its next write instead of
        // a second link stored against the target.
        IOrmObjectAssociation& earlierOwn = EndOf(*earlier.Get(), ownTag);
        if (PointsAt(earlierOwn, pTarget))
            earlierOwn.RemoveAssociatedObject();
    }
    inverse.AttachAssociatedObject(&self);
    own.AttachAssociatedObject(pTarget);
}

void SetPartnerFromInverse(IOrmObject& self, const char* inverseTag, IOrmObject* pPartner,
                           const char* partnerTag)
{
    IOrmObjectAssociation& inverse = EndOf(self, inverseTag);
    COrmObjectSingleContainer earlier = PartnerInMemory(inverse);
    if (earlier.Get() != nullptr) {
        if (earlier.Get() != pPartner) {
            IOrmObjectAssociation& earlierOwn = EndOf(*earlier.Get(), partnerTag);
            if (PointsAt(earlierOwn, &self))
                earlierOwn.RemoveAssociatedObject();
        }
        inverse.RemoveAssociatedObject();
    }
    if (pPartner != nullptr)
        SetWithPartner(*pPartner, partnerTag, &self, inverseTag);
}

void AddToCollection(IOrmObject& parent, const char* collectionTag, IOrmObject* pMember,
                     const char* memberTag)
{
    if (pMember != nullptr)
        SetWithCollection(*pMember, memberTag, &parent, collectionTag);
}

void RefuseEnclosingParent(IOrmObject& self, const char* ownTag, IOrmObject* pParent,
                           const wchar_t* header, const wchar_t* message, int uid)
{
    std::set<const IOrmObject*> seen;
    // The parents loaded on the way stay held until the walk ends.
    std::vector<COrmObjectSingleContainer> held;
    for (IOrmObject* pCurrent = pParent; pCurrent != nullptr;) {
        if (pCurrent == &self) {
            Quenta::exception error(false);
            error << Quenta::errinfo_message_header(String::CSmartString<wchar_t>(header))
                  << Quenta::MakeErrorMessage(message, uid);
            QN_THROW(error);
        }
        if (!seen.insert(pCurrent).second)
            return;
        IOrmObjectAssociation& up = EndOf(*pCurrent, ownTag);
        if (!up.HasAssociatedObject())
            return;
        held.push_back(up.GetAssociatedBaseObject(false, false));
        pCurrent = held.back().Get();
    }
}

void RemoveFromCollection(IOrmObject& parent, const char* collectionTag, IOrmObject* pMember,
                          const char* memberTag)
{
    if (pMember == nullptr)
        return;
    EndOf(parent, collectionTag).RemoveAssociatedObject(pMember);
    IOrmObjectAssociation& own = EndOf(*pMember, memberTag);
    if (PointsAt(own, &parent))
        own.RemoveAssociatedObject();
}

} // namespace LinkOperations
} // namespace BaseObjects
} // namespace OrmModel
