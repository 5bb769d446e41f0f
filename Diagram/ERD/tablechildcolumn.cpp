/*
 * Builds the text of a field's line by wrapping the type from the inside out: size first, then
 * container, then name.
 */
#include <Diagram/ERD/tablechildcolumn.h>

#include <Diagram/ERD/erdlayer.h>
#include <Diagram/ERD/erdtype.h>

namespace Diagram::ERD
{

CTableChildColumn::CTableChildColumn(int32_t id) : CTableChild(id)
{
    SetTypeCode(ErdType::Field);
    SetLayer(ErdLayer::TableLine);
}

QString CTableChildColumn::GetText() const
{
    QString type = m_type;
    // Name "tags", type "varchar", size 20 and container "array" give "tags : array[varchar(20)]";
    // a size of 0 adds no brackets.
    if (m_columnSize != 0)
        type += QString::asprintf("(%d)", m_columnSize);
    if (!m_container.isEmpty())
        type = m_container + QStringLiteral("[") + type + QStringLiteral("]");
    return type.isEmpty() ? GetName() : GetName() + QStringLiteral(" : ") + type;
}

} // namespace Diagram::ERD
