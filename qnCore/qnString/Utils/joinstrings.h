// Joins a list of texts with a separator.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <list>

namespace String {

// The separator stands only between neighbours; an empty list gives emptyText.
CSmartString<wchar_t> JoinStrings(const std::list<CSmartString<wchar_t>>& parts,
                                  const wchar_t* separator, const wchar_t* emptyText = L"");

} // namespace String
