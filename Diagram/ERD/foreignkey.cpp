/*
 * Gives the general line its foreign-key end symbols and caption boxes, and sets the kind of each
 * end from the key's constraints.
 */
#include <Diagram/ERD/foreignkey.h>

#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/foreignkeycaption.h>
#include <Diagram/ERD/foreignkeysymbol.h>

namespace Diagram::ERD
{

CForeignKey::CForeignKey(int32_t id, CTable* source, CTable* target)
    : CErdRelation(id, ErdType::Association, source, target)
{
    // The starting kinds are those that SetEndKinds(false, false) would set.
    auto* sourceSymbol = new CForeignKeySymbol(this);
    sourceSymbol->kind = CForeignKeySymbol::ZeroOrMany;
    auto* targetSymbol = new CForeignKeySymbol(this);
    targetSymbol->kind = CForeignKeySymbol::ZeroOrOne;
    AttachSymbols(sourceSymbol, targetSymbol);
}

CForeignKey::~CForeignKey() = default;

// SetEndKinds(false, true) gives ZeroOrMany at the source and ExactlyOne at the target.
void CForeignKey::SetEndKinds(bool uniqueSource, bool notNullTarget)
{
    GetSourceKindSymbol()->kind =
        uniqueSource ? CForeignKeySymbol::ZeroOrOne : CForeignKeySymbol::ZeroOrMany;
    GetTargetKindSymbol()->kind =
        notNullTarget ? CForeignKeySymbol::ExactlyOne : CForeignKeySymbol::ZeroOrOne;
}

CForeignKeySymbol* CForeignKey::GetSourceKindSymbol() const
{
    // The cast holds because the constructor attaches only CForeignKeySymbol objects.
    return static_cast<CForeignKeySymbol*>(GetSourceSymbol());
}

CForeignKeySymbol* CForeignKey::GetTargetKindSymbol() const
{
    return static_cast<CForeignKeySymbol*>(GetTargetSymbol());
}

CErdRelationCaption* CForeignKey::CreateCaption()
{
    return new CForeignKeyCaption(this);
}

} // namespace Diagram::ERD
