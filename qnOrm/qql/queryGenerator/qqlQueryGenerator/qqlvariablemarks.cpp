/*
 * Fills the marks of generated SQL with values. Replace and ToParameters share one walk over the
 * text, WalkMarks, and differ in the function they give it: the first writes each value as SQL
 * text, the second writes a parameter sign and collects the variable. GetValueText turns a variant
 * into plain text and says whether it is data that needs quoting; FormatValue and RawText decide
 * from that answer whether the text is escaped, accepted as it is or refused.
 */
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlvariablemarks.h>

#include <qnOrm/dbConnection/connection/idatabaseadapter.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTime/time.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace Quenta {
namespace Orm {
namespace Qql {

namespace {

typedef String::CSmartString<wchar_t> WString;

// The number of characters in kMark. WalkMarks steps over a mark by this amount, so the two must
// change together.
constexpr int kMarkLength = 5;

WString NullText() { return WString(static_cast<const wchar_t*>(nullptr)); }

Quenta::exception MakeFailure(const wchar_t* title, const wchar_t* message)
{
    return Quenta::exception(true) << Quenta::errinfo_message_header(WString(title))
                                   << Quenta::errinfo_message(WString(message));
}

// The shortest decimal text that reads back as the same double.
WString DoubleText(double value)
{
    // DBL_MAX stands for "no value" here, like NaN and the infinities; GetValueText turns the null
    // text into (NULL).
    if (value == DBL_MAX || !std::isfinite(value))
        return NullText();
    char buffer[32];
    // 17 significant digits are enough for any double, so the loop ends with an exact text. 0.1
    // stops at 15 digits as "0.1", while 0.1 + 0.2 reads back wrongly as "0.3" until 17 digits
    // give "0.30000000000000004".
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof(buffer), "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    return String::ConvertToWide(buffer);
}

bool ReadDigits(const wchar_t*& p)
{
    const wchar_t* start = p;
    while (*p >= L'0' && *p <= L'9')
        ++p;
    return p != start;
}

// Takes a leading minus but no plus. On failure p may already stand behind the minus, so callers
// must give up rather than read on from there.
bool ReadInteger(const wchar_t*& p)
{
    if (*p == L'-')
        ++p;
    return ReadDigits(p);
}

// Lets unique_ptr hand the iterator back through Release instead of delete, also when the walk
// ends with an exception.
struct IteratorRelease
{
    void operator()(Quenta::Containers::IIterator<stVariable>* pIterator) const
    {
        if (pIterator != nullptr)
            pIterator->Release();
    }
};

// Room a value usually takes in the text: a mark, a number or a short name.
constexpr int kFillRoom = 64;

// Room for extra more characters, growing by half again: a batch of statements is long, and
// the string's own growth turns additive past 1024 characters.
void ReserveRoom(WString& text, int extra)
{
    const int length = text.GetLength();
    const int need = length + extra + 1;
    const int capacity = text.GetCapacity();
    if (need <= capacity)
        return;
    // With capacity 100, length 90 and 20 extra characters, need is 111 including the terminator,
    // but the buffer grows to 150. SetLength then puts back the length the text had before.
    text.GetWriteBuffer(need > capacity + capacity / 2 ? need : capacity + capacity / 2);
    text.SetLength(length);
}

// Walks the marks of a text and hands each the next variable (null when none is left and the
// mismatch is allowed); the pieces between marks go to the result unchanged.
WString WalkMarks(const WString& sql, const Quenta::Containers::IIterable<stVariable>& variables,
                  bool bSkipEmptyValues, bool bAllowCountMismatch,
                  const std::function<void(WString&, const stVariable*)>& fill)
{
    std::unique_ptr<Quenta::Containers::IIterator<stVariable>, IteratorRelease> iterator(
        variables.CreateIterator());
    auto nextVariable = [&]() -> const stVariable* {
        while (!iterator->IsEnd()) {
            const stVariable* pVariable = iterator->Next();
            // Index 0 is the empty variant. When empty values are skipped, they are consumed here
            // without using up a mark.
            if (!bSkipEmptyValues || pVariable->value.index() != 0)
                return pVariable;
        }
        return nullptr;
    };

    WString result(L"");
    int position = 0;
    const int length = sql.GetLength();
    ReserveRoom(result, length);
    // The search runs over sql, not over result, so a value that itself contains "[[?]]" is never
    // taken for a mark. In "a=[[?]] AND b=[[?]]" the marks are at 2 and 14; position moves to 7
    // and then to 19, the length, which ends the loop.
    for (int mark = sql.Find(QqlVariableMarks::kMark, 0); mark >= 0 && position < length;
         mark = position < length ? sql.Find(QqlVariableMarks::kMark, position) : -1) {
        ReserveRoom(result, mark - position + kFillRoom);
        result.Append(sql.c_str() + position, mark - position);
        const stVariable* pVariable = nextVariable();
        if (pVariable == nullptr && !bAllowCountMismatch) {
            QN_THROW(MakeFailure(
                L"ReplaceVariableMarksByValues failed",
                L"Incorrect number of ? marks and list of variables (too many ? marks)!"));
        }
        fill(result, pVariable);
        position = mark + kMarkLength;
    }
    // Empty values left at the end must not count as surplus. The first non-empty one is stepped
    // back over, so that IsEnd below still reports it: with one mark, the values 5 and empty pass,
    // while 5, empty and 7 fail.
    if (bSkipEmptyValues) {
        while (!iterator->IsEnd()) {
            if (iterator->Next()->value.index() != 0) {
                iterator->Skip(-1);
                break;
            }
        }
    }
    if (!bAllowCountMismatch && !iterator->IsEnd()) {
        QN_THROW(MakeFailure(
            L"CQueryGeneratorInternal failed",
            L"Incorrect number of ? marks and list of variables (too many variables)!"));
    }
    // The tail behind the last mark, or the whole text when it has no marks.
    if (position < length)
        result.Append(sql.c_str() + position, length - position);
    return result;
}

// Only strings and times are checked, because the other texts are produced by GetValueText itself.
// The string "1, 2" passes and "1; x" throws.
WString RawText(const stVariable& variable)
{
    bool bQuoted = false;
    const WString text = QqlVariableMarks::GetValueText(variable.value, &bQuoted);
    if (bQuoted && !QqlVariableMarks::IsNumberOrIntegerList(text.c_str())) {
        QN_THROW(MakeFailure(
            L"ReplaceVariableMarksByValues failed",
            L"A variable to go into the SQL unchanged is neither a number nor a list of "
            L"integers"));
    }
    return text;
}

} // namespace

WString QqlVariableMarks::GetValueText(const Quenta::CVariantValue& value, bool* pbQuoted)
{
    bool bQuoted = false;
    WString text = NullText();
    // The case numbers are the positions of the alternatives in CVariantValue, and each must match
    // the type given to std::get; reordering the alternatives means changing them here too.
    switch (value.index()) {
    case 1:
        text = WString(std::get<bool>(value) ? L"1" : L"0");
        break;
    case 2:
        text = String::ConvertNullableIntToString(std::get<int>(value));
        break;
    case 3:
        text = String::ConvertNullableLongToString(std::get<long>(value));
        break;
    case 4:
        text = DoubleText(std::get<double>(value));
        break;
    case 5:
        text = std::get<WString>(value);
        bQuoted = true;
        break;
    case 6: {
        const Quenta::CTime& time = std::get<Quenta::CTime>(value);
        if (time.IsValid()) {
            text = time.Format(GetDateTimeFormat().c_str());
            bQuoted = true;
        }
        break;
    }
    default:
        break;
    }
    // Empty variants, invalid times, null strings and non-finite doubles all end up here. Clearing
    // bQuoted is what lets FormatValue tell a missing value from a real string "(NULL)".
    if (text.IsNull()) {
        text = WString(L"(NULL)");
        bQuoted = false;
    }
    if (pbQuoted != nullptr)
        *pbQuoted = bQuoted;
    return text;
}

// Accepts one number or a comma-separated list of integers, with spaces only after a comma. "12",
// "-3.5e+2" and "1, 2,-3" pass; an empty text, ".5", "1.", "1,", "1 ,2" and "1.5,2" do not.
bool QqlVariableMarks::IsNumberOrIntegerList(const wchar_t* text)
{
    const wchar_t* p = text;
    if (p == nullptr || !ReadInteger(p))
        return false;
    if (*p == L'.' || *p == L'e' || *p == L'E') {
        if (*p == L'.' && (++p, !ReadDigits(p)))
            return false;
        if (*p == L'e' || *p == L'E') {
            ++p;
            if (*p == L'+' || *p == L'-')
                ++p;
            if (!ReadDigits(p))
                return false;
        }
        return *p == 0;
    }
    while (*p == L',') {
        ++p;
        while (*p == L' ')
            ++p;
        if (!ReadInteger(p))
            return false;
    }
    return *p == 0;
}

WString QqlVariableMarks::FormatValue(const stVariable& variable,
                                      const Quenta::Database::Adapters::IDatabaseAdapter& adapter)
{
    // Tested first, so the raw flag wins when both flags are set.
    if ((variable.nFlags & stVariable::kFlagRawText) != 0)
        return RawText(variable);
    bool bQuoted = false;
    const WString text = GetValueText(variable.value, &bQuoted);
    // A missing value is NULL whatever the flags: never the quoted text "(NULL)".
    if (text == L"(NULL)" && !bQuoted)
        return text;
    if ((variable.nFlags & stVariable::kFlagAlwaysEscaped) != 0 || bQuoted)
        return adapter.EscapeString(text);
    return text;
}

WString QqlVariableMarks::Replace(WString sql,
                                  const Quenta::Containers::IIterable<stVariable>& variables,
                                  const Quenta::Database::Adapters::IDatabaseAdapter& adapter,
                                  bool bSkipEmptyValues, bool bAllowCountMismatch)
{
    return WalkMarks(sql, variables, bSkipEmptyValues, bAllowCountMismatch,
                     [&adapter](WString& result, const stVariable* pVariable) {
                         // A null variable arrives only when a count mismatch is allowed; the mark
                         // is then written back and can be filled by a later call.
                         if (pVariable != nullptr)
                             result.Append(FormatValue(*pVariable, adapter));
                         else
                             result.Append(kMark);
                     });
}

WString QqlVariableMarks::ToParameters(WString sql,
                                       const Quenta::Containers::IIterable<stVariable>& variables,
                                       std::vector<const stVariable*>& bound)
{
    // bound receives pointers, not copies, so the variables must stay alive and in place for as
    // long as it is used.
    bound.clear();
    return WalkMarks(sql, variables, false, false,
                     [&bound](WString& result, const stVariable* pVariable) {
                         // No null check is needed, because WalkMarks throws on a missing variable
                         // when a mismatch is not allowed. For "id IN ([[?]]) AND n=[[?]]" with a
                         // raw "1,2" and a plain 7, the text becomes "id IN (1,2) AND n=?" and
                         // bound holds only the second variable.
                         if ((pVariable->nFlags & stVariable::kFlagRawText) != 0) {
                             result.Append(RawText(*pVariable));
                         } else {
                             result.Append(L"?");
                             bound.push_back(pVariable);
                         }
                     });
}

} // namespace Qql
} // namespace Orm
} // namespace Quenta
