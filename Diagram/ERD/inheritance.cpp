#include <Diagram/ERD/inheritance.h>

#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/inheritancecaption.h>
#include <Diagram/ERD/inheritancesymbol.h>

namespace Diagram::ERD
{

CInheritance::CInheritance(int32_t id, CTable* parent, CTable* child)
    : CErdRelation(id, ErdType::InheritanceChild, parent, child)
{
    auto* parentSymbol = new CInheritanceSymbol(this);
    parentSymbol->kind = CInheritanceSymbol::ParentMark;
    auto* childSymbol = new CInheritanceSymbol(this);
    childSymbol->kind = CInheritanceSymbol::ChildMark;
    AttachSymbols(parentSymbol, childSymbol);
}

CInheritance::~CInheritance() = default;

CErdRelationCaption* CInheritance::CreateCaption()
{
    return new CInheritanceCaption(this);
}

} // namespace Diagram::ERD
