// The creation of the project model's tables: CDatabaseCreator's create script, made at build time
// by the model database's SQLite generator and stylesheet.
#pragma once

namespace Configuration
{

const wchar_t* ProjectSchemaScript();

} // namespace Configuration
