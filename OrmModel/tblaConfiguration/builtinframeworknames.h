// The names of the catalogue rows that the program makes itself: the frameworks that stand for
// no MVC or no ORM framework, and the MVC entry for one the catalogue does not list.
#pragma once

namespace OrmModel
{

inline constexpr wchar_t kWithoutMvcFramework[] = L"Without MVC";
inline constexpr wchar_t kWithoutOrmFramework[] = L"Without ORM";
inline constexpr wchar_t kOtherMvcFramework[] = L"Other MVC";

} // namespace OrmModel
