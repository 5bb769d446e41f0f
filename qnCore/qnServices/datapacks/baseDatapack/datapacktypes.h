// Column kinds of datapacks and the deleter of pointers to rows and cells owned elsewhere.
#pragma once

namespace Quenta {
namespace Services {

// Declared type of a column's values; every value is stored as text.
enum TenmColumnDataType {
    enmColumnDataTypeNumber = 1,
    enmColumnDataTypeString = 2,
    enmColumnDataTypeBool = 3,
};

// Role of a column: 0 and 1 get a visual position, 2 is hidden.
enum TenmColumnType {
    enmColumnTypeNormal = 0,
    enmColumnTypeVisible = 1,
    enmColumnTypeHidden = 2,
};

// Deletes nothing: the pointer refers to an object that its datapack (or a caller) owns.
struct DoNothing
{
    template <class T> void operator()(T*) const {}
};

} // namespace Services
} // namespace Quenta
