#pragma once

#include <qnOrm/interfaces/ormtypes.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>

#include <qnCore/qnDataStructures/templateContainers/algorithms/algorithminsertorder.h>
#include <qnCore/qnDataStructures/templateContainers/algorithms/algorithmvalueconvert.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/iinsertable.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/iiterator.h>

#include <vector>

// How column values travel between objects, query creators, keys and texts: as lists of
// variables. In such a list the null alternative means "not given"; a given value equal to its
// type's null marker stands for SQL NULL.

namespace Quenta
{
namespace Orm
{

class IOrmObjectProperty;
class IOrmObjectAssociation;

typedef Quenta::Containers::IInsertable<stVariable> IVariableInsertable;
typedef Quenta::Containers::IIterator<stVariable> IVariableIterator;
typedef Quenta::Containers::AlgorithmInsertOrder<stVariable> TVariableInsertOrder;

// The insertable side of a variable list.
class CVariableListInserter : public IVariableInsertable
{
public:
    explicit CVariableListInserter(TVariableList& list) : m_list(list) {}
    stVariable* Insert(const stVariable& element) override { return m_list.Insert(element); }
    unsigned int GetCount() const override { return m_list.GetCount(); }

private:
    TVariableList& m_list;
};

// An int as a variable (the last insert ids of a commit).
struct IntToVariable {
    stVariable operator()(const int& value) const
    {
        return stVariable(Quenta::CVariantValue(value));
    }
};
// A result cell as a text variable; a missing cell (SQL NULL) gives the null text.
struct TextCellToVariable {
    stVariable operator()(const wchar_t* const& cell) const;
};
typedef Quenta::Containers::AlgorithmValueConvert<int, stVariable, IntToVariable>
    TIntToVariableConvert;
typedef Quenta::Containers::AlgorithmValueConvert<const wchar_t*, stVariable, TextCellToVariable>
    TTextCellToVariableConvert;

namespace Utility
{

// The per-property step of SavePrimaryKeyToInsertableContainer: one variable for the property.
// Throws "not implemented" for a mode other than 0, 1 or 2.
struct SavePropertyToInsertableContainer {
    IVariableInsertable& target;
    TenmSerializationMode mode;
    bool bSkipLoaded;

    void operator()(const IOrmObjectProperty* pProperty) const;
};

// The per-property step of LoadPropertiesFromValueList: takes the next variable and sets the
// property from its text, unless bSkipLoaded is set and the property's loaded flag is set (the
// variable is consumed all the same, so variables and properties stay paired). Throws when the
// values have run out.
struct LoadPropertyFromIterator {
    IVariableIterator& values;
    bool bSkipLoaded;

    void operator()(IOrmObjectProperty* pProperty) const;
};

// One variable per property, in order: mode 1 the current value, 2 the original, 0 the current
// value of a modified property and "not given" for the others; a property whose loaded flag is
// set gives "not given" when bSkipLoaded is set. Other modes throw "not implemented".
void SavePrimaryKeyToInsertableContainer(const std::vector<IOrmObjectProperty*>& properties,
                                         IVariableInsertable& target, TenmSerializationMode mode,
                                         bool bSkipLoaded);
void SavePrimaryKeyToInsertableContainer(const std::vector<IOrmObjectProperty*>& properties,
                                         SavePropertyToInsertableContainer save);
// The key properties of each holder's GetKey (mode); with mode 0 a modified holder is saved
// with its current key (mode 1).
void SaveAssociationKeysToInsertableContainer(
    const std::vector<IOrmObjectAssociation*>& associations, IVariableInsertable& target,
    TenmSerializationMode mode);
void SaveAssociationKeysToInsertableContainer(IOrmObjectAssociation& association,
                                              IVariableInsertable& target,
                                              TenmSerializationMode mode);
// Sets the properties from consecutive variables (from their texts), leaving flagged properties
// alone when bSkipLoaded is set (their variable is still consumed); answers whether the
// iterator is at its end afterwards. Throws when the values run out before the properties.
bool LoadPropertiesFromValueList(const std::vector<IOrmObjectProperty*>& properties,
                                 IVariableIterator& values, bool bSkipLoaded);
// The current values of the source, all read first, set on the target in order as
// LoadPropertiesFromValueList sets them from their list, without the list; extra values are
// left over, too few throw as there.
void CopyCurrentValues(const std::vector<IOrmObjectProperty*>& source,
                       const std::vector<IOrmObjectProperty*>& target);

} // namespace Utility

// A null property is accepted, any other marked modified: a saved object then looks new.
void MarkNonNullPropertiesModified(const std::vector<IOrmObjectProperty*>& properties);

} // namespace Orm
} // namespace Quenta
