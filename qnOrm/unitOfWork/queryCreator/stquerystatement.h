#pragma once

#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta
{
namespace Orm
{
namespace UnitOfWork
{

// SQL as the generator writes it, one mark "[[?]]" per value, with the values for the marks in
// order; it goes to the connection's bound form, so no value is ever pasted into the text.
struct stQueryStatement {
    stQueryStatement() : text(L"") {}

    bool IsEmpty() const { return text.IsEmpty(); }
    // The other statement's text and values follow this one's.
    void Append(const stQueryStatement& other)
    {
        // A batch holds thousands of statements. Room grows by half again: the string's own
        // growth turns additive past 1024 characters, which would make a batch quadratic.
        const int length = text.GetLength();
        const int need = length + other.text.GetLength() + 1;
        const int capacity = text.GetCapacity();
        if (need > capacity) {
            text.GetWriteBuffer(need > capacity + capacity / 2 ? need : capacity + capacity / 2);
            text.SetLength(length);
        }
        text += other.text;
        for (const stVariable* pValue : other.values)
            values.Insert(*pValue);
    }
    void Clear()
    {
        text = String::CSmartString<wchar_t>(L"");
        values.Clear();
    }

    String::CSmartString<wchar_t> text;
    TVariableList values;
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
