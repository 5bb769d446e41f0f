#pragma once

#include <Diagram/ERD/tablechild.h>

namespace Diagram::ERD
{

// A field of the entity: "name : container[type(size)]"; the name is the object's name.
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

private:
    QString m_type;
    QString m_container;
    int32_t m_columnSize = 0;
};

} // namespace Diagram::ERD
