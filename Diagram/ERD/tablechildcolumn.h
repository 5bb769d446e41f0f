/*
 * Holds what a table line needs to show one field: GetText joins the name kept by the base class
 * with the type, size and container kept here. The setters just store their value, so a caller
 * that changes a visible part must see to measuring and repainting itself.
 */
#pragma once

#include <Diagram/ERD/tablechild.h>

namespace Diagram::ERD
{

// A field of the entity: "name : container[type(size)]", with the field's key flags.
class CTableChildColumn : public CTableChild
{
public:
    explicit CTableChildColumn(int32_t id);

    QString GetText() const override;

    const QString& GetType() const { return m_type; }
    void SetType(const QString& type) { m_type = type; }
    const QString& GetContainer() const { return m_container; }
    void SetContainer(const QString& container) { m_container = container; }
    int32_t GetColumnSize() const { return m_columnSize; }
    void SetColumnSize(int32_t size) { m_columnSize = size; }

    // The field's flags as the model holds them; the icon name shows them.
    bool IsPrimaryKey() const { return m_primaryKey; }
    // Setting a flag leaves the icon name as it was; a different icon needs its own SetIconName
    // call.
    void SetPrimaryKey(bool on) { m_primaryKey = on; }
    bool IsAutoIncrement() const { return m_autoIncrement; }
    void SetAutoIncrement(bool on) { m_autoIncrement = on; }
    bool IsUnique() const { return m_unique; }
    void SetUnique(bool on) { m_unique = on; }
    bool IsRequired() const { return m_required; }
    void SetRequired(bool on) { m_required = on; }
    bool IsForeignKey() const { return m_foreignKey; }
    void SetForeignKey(bool on) { m_foreignKey = on; }

private:
    QString m_type;
    QString m_container;
    // 0 means that the text shows no size.
    int32_t m_columnSize = 0;
    bool m_primaryKey = false;
    bool m_autoIncrement = false;
    bool m_unique = false;
    bool m_required = false;
    bool m_foreignKey = false;
};

} // namespace Diagram::ERD
