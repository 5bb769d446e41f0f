#pragma once

#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>

#include <qnCore/qnString/smartstring.h>

#include <cstdint>
#include <memory>
#include <vector>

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
    // The statements' texts and values after this one's, the text grown once to its final size:
    // a batch's text runs to megabytes, and every growth would copy it into fresh pages. Held by
    // pointer: a statement is copied value by value.
    void AppendAll(const std::vector<std::unique_ptr<stQueryStatement>>& others)
    {
        Reserve(others);
        for (const auto& other : others)
            Append(*other);
    }
    // As AppendAll, but the statements are used up: each one's values move over instead of being
    // copied, and each is freed once joined, so a batch is never held twice.
    void TakeAll(std::vector<std::unique_ptr<stQueryStatement>>& others)
    {
        Reserve(others);
        for (auto& other : others) {
            text += other->text;
            values.TakeAll(other->values);
            other.reset();
        }
        others.clear();
    }
    void Clear()
    {
        text = String::CSmartString<wchar_t>(L"");
        values.Clear();
    }

    String::CSmartString<wchar_t> text;
    TVariableList values;

private:
    // Room for this text and the others' in one growth.
    void Reserve(const std::vector<std::unique_ptr<stQueryStatement>>& others)
    {
        long long need = text.GetLength() + 1LL;
        for (const auto& other : others)
            need += other->text.GetLength();
        if (need > text.GetCapacity() && need <= INT32_MAX) {
            const int length = text.GetLength();
            text.GetWriteBuffer(static_cast<int>(need));
            text.SetLength(length);
        }
    }
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
