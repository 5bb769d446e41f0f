#pragma once

#include <qnCore/qnString/smartstring.h>

namespace OrmModel
{

// The column of a configuration object that a configuration file's script function fills: the
// function type without its "-function" ending, upper camel case, after "scriptFunction"
// ("file-scanner-function" names "scriptFunctionFileScanner"). Only the columns that exist are
// given: the four of a project configuration, and "scriptFunctionImport" of an external
// importer; objectType is the object's entity tag (GetObjectType). Throws "Invalid script
// function def. Postfix `-function` required" for a type without the ending and "Can't set
// script name to field [%ts]", naming the column built, for a column the object lacks.
String::CSmartString<wchar_t> GetScriptFunctionColumn(const char* objectType,
                                                      const String::CSmartString<wchar_t>& type);

} // namespace OrmModel
