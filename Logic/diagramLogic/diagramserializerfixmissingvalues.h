// Collects, for one diagram load, the updates of model values a serializer had to invent
// (default colours), and writes them in one go after every type is loaded.
#pragma once

#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace Logic
{

class CDiagramSerializerFixMissingValues
{
public:
    explicit CDiagramSerializerFixMissingValues(Quenta::Orm::IOrmEntityManager& manager);

    // One update of the column (the static type of its tag) in the row with the id. The value
    // goes into the statement as an escaped literal, so no text can change what it does.
    void AddValue(const char* columnStaticType, int rowId,
                  const String::CSmartString<wchar_t>& value);
    template <class ColumnTag> void Add(int rowId, const String::CSmartString<wchar_t>& value)
    {
        AddValue(Quenta::Orm::StaticTypeOf<ColumnTag>(), rowId, value);
    }
    void AddMissingValue(const char* columnStaticType, int rowId,
                         const String::CSmartString<wchar_t>& value)
    {
        AddValue(columnStaticType, rowId, value);
    }
    // Runs the collected statements as one text; nothing collected sends nothing. The text is
    // kept.
    void Apply();

    // The statements collected so far, each ending in ";\n".
    const String::CSmartString<wchar_t>& GetSql() const { return m_sql; }

private:
    Quenta::Orm::IOrmEntityManager& m_entityManager;
    String::CSmartString<wchar_t> m_sql;
};

} // namespace Logic
