#pragma once

#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>

#include <qnCore/qnDataStructures/templateContainers/interfaces/iiterable.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace Database {
namespace Adapters {
class IDatabaseAdapter;
} // namespace Adapters
} // namespace Database

namespace Orm {
namespace Qql {

class CommandObject;
class IQqlQueryGeneratorCache;

// Turns command trees into SQL of one dialect and fills the marks of that SQL with values.
class IQqlQueryGenerator
{
public:
    IQqlQueryGenerator(const Quenta::Database::Adapters::IDatabaseAdapter& adapter,
                       IQqlQueryGeneratorCache& cache)
        : m_adapter(adapter), m_cache(cache)
    {
    }
    IQqlQueryGenerator(const IQqlQueryGenerator&) = delete;
    IQqlQueryGenerator& operator=(const IQqlQueryGenerator&) = delete;

    // The SQL of the command, one mark "[[?]]" per variable, lines ending in "\n".
    virtual String::CSmartString<wchar_t> Generate(const CommandObject& command) = 0;
    // The n-th mark receives the SQL text of the n-th value.
    virtual String::CSmartString<wchar_t>
    ReplaceVariableMarksByValues(String::CSmartString<wchar_t> sql,
                                 const Quenta::Containers::IIterable<stVariable>& variables,
                                 bool bSkipEmptyValues, bool bAllowCountMismatch) const = 0;

    const Quenta::Database::Adapters::IDatabaseAdapter& GetAdapter() const { return m_adapter; }

protected:
    // Generators are members of their configuration, never deleted through this interface.
    ~IQqlQueryGenerator() = default;

    const Quenta::Database::Adapters::IDatabaseAdapter& m_adapter;
    IQqlQueryGeneratorCache& m_cache;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
