// Reads a character-separated table (header line, then one record a line) into a datapack.
//
// The dialect is line-based: lines are split before fields, so a line feed inside a quoted
// field ends the record there, and doubled quotes inside a field stay doubled. Separators
// between paired double quotes do not split; one quote is removed at each end of a field.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {

namespace Services {
class CContainerDatapack;
}

class CCsvManipulator
{
public:
    explicit CCsvManipulator(const wchar_t* separator);
    ~CCsvManipulator();
    CCsvManipulator(const CCsvManipulator&) = delete;
    CCsvManipulator& operator=(const CCsvManipulator&) = delete;

    void Reset();
    // False, reading nothing, when a table is loaded already.
    bool LoadFromFile(const wchar_t* fileName);
    bool LoadFromString(String::CSmartString<wchar_t> text, const wchar_t* sourceName);

    String::CSmartString<wchar_t> GetSource(bool bStripFileUrl) const;
    // The getters need a loaded table: without one they throw, HasColumn answers false.
    String::CSmartString<wchar_t> GetColumnName(unsigned long index) const;
    bool HasColumn(String::CSmartString<wchar_t> name) const;
    String::CSmartString<wchar_t> GetValue(unsigned long row,
                                           String::CSmartString<wchar_t> columnName) const;
    String::CSmartString<wchar_t> GetValue(unsigned long row, unsigned long column) const;
    unsigned long GetRowsCount() const;
    boost::shared_ptr<Services::CContainerDatapack> GetDatapack() const;

    // Writing tables is not supported: a loaded table throws "Not implemented".
    String::CSmartString<wchar_t> SaveToBuffer();
    bool SaveToFile(const wchar_t* fileName);

private:
    struct stImpl;
    const stImpl& LoadedImpl() const;

    stImpl* m_pImpl;
    String::CSmartString<wchar_t> m_separator;
};

} // namespace Quenta
