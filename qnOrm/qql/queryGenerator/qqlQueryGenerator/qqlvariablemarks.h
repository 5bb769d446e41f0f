#pragma once

#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>

#include <qnCore/qnDataStructures/templateContainers/interfaces/iiterable.h>
#include <qnCore/qnString/smartstring.h>

#include <vector>

namespace Quenta {
namespace Database {
namespace Adapters {
class IDatabaseAdapter;
} // namespace Adapters
} // namespace Database

namespace Orm {
namespace Qql {

// The marks "[[?]]" of generated SQL and the values that fill them, in order: as SQL text through
// the adapter's escaping, or as driver parameters.
class QqlVariableMarks
{
public:
    static constexpr const wchar_t* kMark = L"[[?]]";

    // Every mark replaced by the SQL text of the next value.
    static String::CSmartString<wchar_t>
    Replace(String::CSmartString<wchar_t> sql,
            const Quenta::Containers::IIterable<stVariable>& variables,
            const Quenta::Database::Adapters::IDatabaseAdapter& adapter, bool bSkipEmptyValues,
            bool bAllowCountMismatch);
    // Every mark replaced by the parameter "?" of the next value, collected in order into bound;
    // raw integer lists are written in place. Fails before anything is sent when the counts differ.
    static String::CSmartString<wchar_t>
    ToParameters(String::CSmartString<wchar_t> sql,
                 const Quenta::Containers::IIterable<stVariable>& variables,
                 std::vector<const stVariable*>& bound);
    // Strings and times escaped and quoted; no value is NULL; raw text only for numbers.
    static String::CSmartString<wchar_t>
    FormatValue(const stVariable& variable,
                const Quenta::Database::Adapters::IDatabaseAdapter& adapter);
    // The unquoted text of a value ("(NULL)" for none) and whether it is data to be quoted.
    static String::CSmartString<wchar_t> GetValueText(const Quenta::CVariantValue& value,
                                                      bool* pbQuoted);
    static bool IsNumberOrIntegerList(const wchar_t* text);
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
