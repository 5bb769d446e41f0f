// A small model written in code for the ORM tests: Parent (auto-increment key, a
// case-insensitive name, a flag), Child (a mandatory key to Parent whose inverse collection
// cascades removal, unique on name and parent), Node (an optional self-reference) and Link (a
// two-column key made of two foreign keys).
#pragma once

#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationfieldmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/modelMap/modelObjects/indexfieldmap.h>
#include <qnOrm/modelMap/modelObjects/indexmap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/modelMap/modelObjects/modulemap.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/smartstring.h>

#include <string>

namespace OrmTestModel
{

struct Module {
};
struct Parent {
    struct Id {
    };
    struct Name {
    };
    struct Flag {
    };
    struct Children {
    };
    struct Links {
    };
    struct Uid {
    };
};
struct Child {
    struct Id {
    };
    struct Name {
    };
    struct ParentId {
    };
    struct ToParent {
    };
    struct NameAndParent {
    };
};
struct Node {
    struct Id {
    };
    struct Label {
    };
    struct ParentId {
    };
    struct ParentNode {
    };
    struct ChildNodes {
    };
    struct Uid {
    };
};
struct Link {
    struct ParentId {
    };
    struct ChildId {
    };
    struct Weight {
    };
    struct ToParent {
    };
    struct ToChild {
    };
    struct Pair {
    };
};

using Quenta::Orm::StaticTypeOf;
namespace MM = Quenta::Orm::ModelMap;

inline String::CSmartString<wchar_t> NullText()
{
    return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
}

// Registers the model in the schema's order: module, entities with keys and data columns,
// associations with aliases and column pairs, then unique keys.
class CTestModel
{
public:
    CTestModel()
    {
        pModule = &map.AddModule(L"Test", StaticTypeOf<Module>());

        pParent = &pModule->AddEntity(L"Parent", StaticTypeOf<Parent>());
        pParentId = &pParent->AddPrimaryKeyField(L"id", L"integer", -1, false, true,
                                                 StaticTypeOf<Parent::Id>());
        pParentName = &pParent->AddField(L"name", L"string", 255, false, NullText(),
                                         StaticTypeOf<Parent::Name>());
        pParentName->SetCaseSensitive(false);
        pParentFlag = &pParent->AddField(L"flag", L"bool", -1, true, NullText(),
                                         StaticTypeOf<Parent::Flag>());

        pChild = &pModule->AddEntity(L"Child", StaticTypeOf<Child>());
        pChildId = &pChild->AddPrimaryKeyField(L"id", L"integer", -1, false, true,
                                               StaticTypeOf<Child::Id>());
        pChildName = &pChild->AddField(L"name", L"string", 255, true, NullText(),
                                       StaticTypeOf<Child::Name>());

        pNode = &pModule->AddEntity(L"Node", StaticTypeOf<Node>());
        pNodeId = &pNode->AddPrimaryKeyField(L"id", L"integer", -1, false, true,
                                             StaticTypeOf<Node::Id>());
        pNodeLabel =
            &pNode->AddField(L"label", L"text", -1, true, NullText(), StaticTypeOf<Node::Label>());

        pLink = &pModule->AddEntity(L"Link", StaticTypeOf<Link>());
        pLinkParentId = &pLink->AddPrimaryKeyField(L"parent_id", L"integer", -1, false, false,
                                                   StaticTypeOf<Link::ParentId>());
        pLinkChildId = &pLink->AddPrimaryKeyField(L"child_id", L"integer", -1, false, false,
                                                  StaticTypeOf<Link::ChildId>());
        pLinkWeight = &pLink->AddField(L"weight", L"double", -1, true, NullText(),
                                       StaticTypeOf<Link::Weight>());

        pChildToParent = &pChild->AddAssociation(pParent, L"", 0);
        pChildren = &pChildToParent->AddInverseAlias(L"Children", StaticTypeOf<Parent::Children>());
        pChildren->SetCascadeRemove(true);
        pToParent = &pChildToParent->AddOwnerAlias(L"Parent", StaticTypeOf<Child::ToParent>());
        pChildParentPair =
            &pChildToParent->AddField(L"parent_id", *pParentId, StaticTypeOf<Child::ParentId>());

        pNodeToNode = &pNode->AddAssociation(pNode, L"", 1);
        pChildNodes =
            &pNodeToNode->AddInverseAlias(L"ChildNodes", StaticTypeOf<Node::ChildNodes>());
        pParentNode = &pNodeToNode->AddOwnerAlias(L"ParentNode", StaticTypeOf<Node::ParentNode>());
        pNodeToNode->AddField(L"parent_id", *pNodeId, StaticTypeOf<Node::ParentId>());

        pLinkToParent = &pLink->AddAssociation(pParent, L"", 0);
        pLinks = &pLinkToParent->AddInverseAlias(L"Links", StaticTypeOf<Parent::Links>());
        pLinkToParent->AddOwnerAlias(L"Parent", StaticTypeOf<Link::ToParent>());
        pLinkToParent->AddField(L"parent_id", *pParentId, StaticTypeOf<Link::ParentId>());
        // Owner side only.
        pLinkToChild = &pLink->AddAssociation(pChild, L"", 0);
        pLinkToChild->AddOwnerAlias(L"Child", StaticTypeOf<Link::ToChild>());
        pLinkToChild->AddField(L"child_id", *pChildId, StaticTypeOf<Link::ChildId>());

        pNameAndParent =
            &pChild->AddIndex(L"NameAndParent", true, StaticTypeOf<Child::NameAndParent>());
        pNameAndParent->AddField(*pChildName);
        pNameAndParent->AddFields(*pChildToParent);
        pParentUid = &pParent->AddIndex(L"Uid", true, StaticTypeOf<Parent::Uid>());
        pParentUid->AddField(*pParentName);
        pNodeUid = &pNode->AddIndex(L"Uid", true, StaticTypeOf<Node::Uid>());
        pNodeUid->AddField(*pNodeLabel);
        pLinkPair = &pLink->AddIndex(L"Pair", true, StaticTypeOf<Link::Pair>());
        pLinkPair->AddFields(*pLinkToParent);
        pLinkPair->AddFields(*pLinkToChild);
    }

    MM::CModelMap map;
    MM::CModuleMap* pModule;
    MM::CEntityMap* pParent;
    MM::CFieldMap* pParentId;
    MM::CFieldMap* pParentName;
    MM::CFieldMap* pParentFlag;
    MM::CEntityMap* pChild;
    MM::CFieldMap* pChildId;
    MM::CFieldMap* pChildName;
    MM::CEntityMap* pNode;
    MM::CFieldMap* pNodeId;
    MM::CFieldMap* pNodeLabel;
    MM::CEntityMap* pLink;
    MM::CFieldMap* pLinkParentId;
    MM::CFieldMap* pLinkChildId;
    MM::CFieldMap* pLinkWeight;
    MM::CAssociationMap* pChildToParent;
    MM::CAssociationAliasMap* pChildren;
    MM::CAssociationAliasMap* pToParent;
    MM::CAssociationFieldMap* pChildParentPair;
    MM::CAssociationMap* pNodeToNode;
    MM::CAssociationAliasMap* pChildNodes;
    MM::CAssociationAliasMap* pParentNode;
    MM::CAssociationMap* pLinkToParent;
    MM::CAssociationAliasMap* pLinks;
    MM::CAssociationMap* pLinkToChild;
    MM::CIndexMap* pNameAndParent;
    MM::CIndexMap* pParentUid;
    MM::CIndexMap* pNodeUid;
    MM::CIndexMap* pLinkPair;
};

// What a failed call threw: title (empty when none), detail, both as UTF-8.
struct Failure {
    bool bThrown = false;
    std::string title;
    std::string detail;
};

template <class F> Failure CatchFailure(F&& call)
{
    Failure failure;
    try {
        call();
    } catch (const Quenta::exception& e) {
        failure.bThrown = true;
        if (const auto* pTitle = boost::get_error_info<Quenta::errinfo_message_header>(e))
            failure.title = String::ConvertToStdString(*pTitle);
        failure.detail = String::ConvertToStdString(e.GetErrorMessage());
    }
    return failure;
}

// The UTF-8 names of the columns of a list, in list order.
template <class List> std::string NamesOf(const List& list)
{
    std::string names;
    for (const auto* pItem : list) {
        if (!names.empty())
            names += ",";
        names += String::ConvertToStdString(pItem->GetName());
    }
    return names;
}

} // namespace OrmTestModel
