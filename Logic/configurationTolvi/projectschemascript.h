// The creation of the project model's tables: the statements CDatabaseCreator::CreateTables sends,
// one a table in its order, made at build time by the model database's SQLite generator and
// stylesheet.
#pragma once

namespace Configuration
{

// Ends with a null pointer.
const wchar_t* const* ProjectSchemaStatements();

} // namespace Configuration
