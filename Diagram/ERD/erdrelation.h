/*
 * Declares the common base of the lines between tables and the two things a derived line must
 * provide. It creates its end symbols and passes them to AttachSymbols, and it builds caption
 * boxes in CreateCaption whenever UpdateCaptions needs one. SetCaption and SetCaptionShown only
 * record the change, which reaches the boxes on the next Recalculate.
 */
#pragma once

#include <Diagram/Interfaces/objectcontextmenu.h>
#include <Diagram/Interfaces/objecthover.h>
#include <Diagram/Interfaces/objectmove.h>
#include <Diagram/Relation/objectrelationsingle.h>

#include <QString>

#include <cstdint>

namespace Diagram::ERD
{

class CErdRelationCaption;
class CErdRelationSymbol;
class CTable;

// What the foreign-key and the inheritance lines share: a routed line between two tables with an
// end symbol at each table, a caption box under the centre (or one beside each end when split),
// and a centre kept clear of the tables.
class CErdRelation : public CObjectRelationSingle,
                     public IObjectHover,
                     public IObjectContextMenu,
                     public IObjectMove
{
public:
    ~CErdRelation() override;

    // Nothing to declare here: the line implements hover and context menu itself, while its
    // symbols and captions declare the line's interfaces as their own.
    void OnAttach() override {}
    void Recalculate() override;
    using CObjectRelationSingle::Draw;
    CRectangle Draw(CManagerDraw& manager) override;
    uint32_t GetMoveFlags(const CPosition& p) override;
    void MoveBy(double dx, double dy) override;

    CTable* GetSourceTable() const { return m_sourceTable; }
    CTable* GetTargetTable() const { return m_targetTable; }
    CErdRelationSymbol* GetSourceSymbol() const { return m_sourceSymbol; }
    CErdRelationSymbol* GetTargetSymbol() const { return m_targetSymbol; }
    // Null while the line is split, while captions are hidden, or until a centre exists, so
    // callers must test it.
    CErdRelationCaption* GetCaptionBox() const { return m_caption; }
    CErdRelationCaption* GetFirstSplitCaption() const { return m_firstSplitCaption; }
    CErdRelationCaption* GetSecondSplitCaption() const { return m_secondSplitCaption; }

    void SetCaption(const QString& text);
    const QString& GetCaption() const { return m_captionText; }
    bool GetCaptionShown() const { return m_captionShown; }
    void SetCaptionShown(bool on) { m_captionShown = on; }
    void SetCaptionPosition(const CPosition& p);
    void SetSecondCaptionPosition(const CPosition& p);
    void SetCenterPosition(const CPosition& p);
    // Not const, because it copies the box's current position into the stored field.
    CPosition GetCaptionPosition();
    CPosition GetSecondCaptionPosition();
    CPosition GetCenterPosition() const;

protected:
    CErdRelation(int32_t id, int32_t typeCode, CTable* source, CTable* target);
    // The derived line supplies its end symbols and caption boxes.
    void AttachSymbols(CErdRelationSymbol* sourceSymbol, CErdRelationSymbol* targetSymbol);
    // Must return a new box, never null, as UpdateCaptions uses it at once. The override leaves
    // parts, position and parent to UpdateCaptions.
    virtual CErdRelationCaption* CreateCaption() = 0;

private:
    void UpdateCaptions();
    void ConstrainCenter(double dx, double dy);
    void RemoveCaption(CErdRelationCaption*& caption);
    void InitialiseCaption(CErdRelationCaption* caption, CObject* parent);

    CTable* m_sourceTable;
    CTable* m_targetTable;
    CErdRelationSymbol* m_sourceSymbol = nullptr;
    CErdRelationSymbol* m_targetSymbol = nullptr;
    // After UpdateCaptions either this box exists, or the split pair does, or none; the single box
    // and the pair are never kept together.
    CErdRelationCaption* m_caption = nullptr;
    CErdRelationCaption* m_firstSplitCaption = nullptr;
    CErdRelationCaption* m_secondSplitCaption = nullptr;
    QString m_captionText;
    bool m_captionShown = true;
    // Undefined until a position is set or read back, and again after the box is removed.
    CPosition m_captionPosition;
    CPosition m_secondCaptionPosition;
    bool m_captionsDirty = false;
};

} // namespace Diagram::ERD
