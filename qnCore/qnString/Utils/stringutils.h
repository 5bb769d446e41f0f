// Text utilities for identifiers: camel case and separated names, numbered names, plurals,
// transliteration, character replacement and substring search.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <list>

namespace String {

// 'MyEntityName' -> 'my_entity_name'; keepCapitalRuns keeps 'XMLFile' as 'xmlfile'.
CSmartString<wchar_t> ConvertCamelCaseToSeparated(const wchar_t* text, wchar_t separator = L'_',
                                                  bool keepCapitalRuns = false);
// 'my_entity_name' -> 'MyEntityName' ('myEntityName' with firstLower).
CSmartString<wchar_t> ConvertSeparatedToCamelCase(const wchar_t* text, wchar_t separator = L'_',
                                                  bool firstLower = false);
// 'FK_1' -> 'FK_2', 'Table' -> 'Table2' (default 2), 'Column9.type' -> 'Column10.type'.
CSmartString<wchar_t> IncrementNumericSuffix(const wchar_t* name, int defaultNumber = 2);
// English plural of a lower-case word.
CSmartString<wchar_t> MakePlural(const wchar_t* word);
// Latin letters with diacritics, ligatures and the like to plain ASCII.
CSmartString<wchar_t> Transliterate(const wchar_t* text);
// Each character of text found in set becomes replacement (null: removed).
CSmartString<wchar_t> ReplaceCharacters(const wchar_t* text, const wchar_t* set,
                                        const wchar_t* replacement);
// Every character that is not a letter or digit becomes ch.
CSmartString<wchar_t> ReplaceNonAlphanumeric(const wchar_t* text, wchar_t ch);
// Positions of every occurrence of needle, overlapping ones included.
std::list<const wchar_t*> FindAllOccurrences(const wchar_t* text, const wchar_t* needle);
// Last occurrence of needle beginning before limit (null limit: anywhere), or null.
const wchar_t* FindLastSubstringW(const wchar_t* text, const wchar_t* limit, const wchar_t* needle);
const char* FindLastSubstringA(const char* text, const char* limit, const char* needle);

} // namespace String
