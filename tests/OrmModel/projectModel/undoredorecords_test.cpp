// The two journal records: plain columns only, and the model's one double column.
#include <OrmModel/projectModel/undoredoaction.h>
#include <OrmModel/projectModel/undoredostate.h>

#include <tests/OrmModel/modelrepositories.h>
#include <tests/OrmModel/modelstore.h>
#include <tests/qnOrm/ormtestgraph.h>

#include <OrmModel/schema/undoredostatetags.h>

#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/propertylist.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnString/stringconversions.h>

#include <variant>

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace
{

namespace Orm = Quenta::Orm;
typedef String::CSmartString<wchar_t> WString;
const Orm::TenmSerializationMode kCurrent = Orm::enmSerializationModeCurrent;

// Converts to a narrow string, so that gtest can compare the text with plain literals and print it
// when a check fails.
std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

// The transaction id is the first property of the state. A test below checks the tag at this
// position. The reference belongs to the state and must not be used after it is gone.
Orm::IOrmObjectProperty& TransactionOf(OrmModel::CUndoRedoState& state)
{
    return state.GetPropertyList().GetHolder(0u);
}

// Runs the checks once in the process locale and once more in a locale whose decimal separator
// is ",", when the machine has one.
class NumericLocale
{
public:
    explicit NumericLocale(const char* name)
    {
        // The name is copied into a string because the pointer from setlocale may no longer be
        // valid after the next call, which follows at once.
        m_previous = std::setlocale(LC_NUMERIC, nullptr);
        // A null result means that the machine lacks the locale. The current one then stays in
        // force.
        bActive = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    // The locale belongs to the whole process, so it must be put back even when a check leaves the
    // scope early.
    ~NumericLocale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
    bool bActive = false;

private:
    std::string m_previous;
};

// The text to read, the number it must give, and whether the property is null afterwards.
struct stTextCase {
    const wchar_t* text;
    double value;
    bool bNull;
};

// Reading skips leading blanks, takes the longest number at the start and ignores the rest. Text
// without a number gives 0, not null; only the null mark gives null.
void CheckTextRules()
{
    // The comma is never a decimal separator, so "1,5" stops at the comma and gives 1.0 in every
    // locale. "1e400" is too large for a double and becomes infinity, while DBL_MAX stands for
    // null.
    const stTextCase cases[] = {
        {L"(NULL)", DBL_MAX, true}, {L"", 0.0, false},         {L"3.5", 3.5, false},
        {L"  7.25abc", 7.25, false}, {L"abc", 0.0, false},     {L"-0.5", -0.5, false},
        {L"+2e3", 2000.0, false},    {L"\t1e-5x", 1e-5, false}, {L"1,5", 1.0, false},
        {L"1e400", HUGE_VAL, false},
    };
    for (const stTextCase& c : cases) {
        SCOPED_TRACE(N(WString(c.text)));
        OrmModel::CUndoRedoState state;
        Orm::IOrmObjectProperty& property = TransactionOf(state);
        property.SetValueFromString(WString(c.text));
        EXPECT_EQ(c.value, state.GetTransactionId());
        EXPECT_EQ(c.bNull, property.IsNull());
        // The raw form reads the same text.
        OrmModel::CUndoRedoState raw;
        TransactionOf(raw).SetValueFromString(c.text);
        EXPECT_EQ(c.value, raw.GetTransactionId());
    }

    OrmModel::CUndoRedoState state;
    Orm::IOrmObjectProperty& property = TransactionOf(state);
    // The cast chooses the overload for raw text. A null pointer sets the property to null, unlike
    // the empty text in the table, which gives 0.
    property.SetValueFromString(static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(property.IsNull());
    property.SetValueFromString(L"2.5");
    EXPECT_EQ(2.5, state.GetTransactionId());
    EXPECT_EQ("2.5", N(property.GetValueAsString(kCurrent)));

    // Seventeen digits, and the text reads back to the very same double.
    for (double value : {0.1, 1.0 / 3.0, -2.5e-300, 1e-5, 123456789.125, -0.0}) {
        SCOPED_TRACE(value);
        state.SetTransactionId(value);
        const WString text = property.GetValueAsString(kCurrent);
        OrmModel::CUndoRedoState back;
        TransactionOf(back).SetValueFromString(text);
        EXPECT_EQ(value, back.GetTransactionId());
        // -0.0 and 0.0 compare equal, so the line above cannot notice a lost minus sign. The sign
        // bit is compared on its own.
        EXPECT_EQ(std::signbit(value), std::signbit(back.GetTransactionId()));
    }
    state.SetTransactionId(0.1);
    // The double nearest to 0.1 shows its rounding at seventeen digits. A value that is exact in
    // binary, such as -0.5 below, is written short, without trailing zeros.
    EXPECT_EQ("0.10000000000000001", N(property.GetValueAsString(kCurrent)));
    state.SetTransactionId(-0.5);
    EXPECT_EQ("-0.5", N(property.GetValueAsString(kCurrent)));
}

// Both reading and writing must ignore the locale. Otherwise text stored on one machine could
// change its value on another.
TEST(UndoRedoState, DoubleColumnTextRules)
{
    CheckTextRules();
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "ru_RU.UTF-8"}) {
        NumericLocale locale(name);
        // A locale that is not installed is skipped without a failure, so on some machines only
        // the first run of the checks takes place.
        if (!locale.bActive)
            continue;
        SCOPED_TRACE(name);
        CheckTextRules();
    }
}

// Null is one reserved number and not a separate flag. NaN and the infinities are ordinary values
// beside it.
TEST(UndoRedoState, NullNaNAndInfinities)
{
    OrmModel::CUndoRedoState state;
    Orm::IOrmObjectProperty& property = TransactionOf(state);
    EXPECT_EQ(2147483646, state.GetProjectId());
    EXPECT_EQ(1.7976931348623157e308, state.GetTransactionId());
    EXPECT_TRUE(property.IsNull());
    EXPECT_EQ("(NULL)", N(property.GetValueAsString(kCurrent)));
    // Null travels as the number itself, not as an empty variant.
    const Quenta::CVariantValue variant = property.GetValueAsVariant(kCurrent);
    // Index 4 is the variant's place for a double, as the next line relies on when it reads one.
    ASSERT_EQ(4, variant.index());
    EXPECT_EQ(DBL_MAX, std::get<double>(variant));

    state.SetTransactionId(2.5);
    EXPECT_FALSE(property.IsNull());
    // Storing DBL_MAX is the same as setting null, so that number cannot be kept as a real
    // transaction id.
    state.SetTransactionId(DBL_MAX);
    EXPECT_TRUE(property.IsNull());
    EXPECT_EQ("(NULL)", N(property.GetValueAsString(kCurrent)));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    state.SetTransactionId(nan);
    property.AcceptChanges();
    // NaN is not equal even to itself. The value therefore still differs from its original after
    // AcceptChanges, and the property stays modified.
    EXPECT_TRUE(property.IsModified());
    EXPECT_FALSE(property.IsNull());
    EXPECT_EQ("nan", N(property.GetValueAsString(kCurrent)));
    // The sign of a NaN is kept in the text, as it is for the infinities below.
    state.SetTransactionId(std::copysign(nan, -1.0));
    EXPECT_EQ("-nan", N(property.GetValueAsString(kCurrent)));
    state.SetTransactionId(std::numeric_limits<double>::infinity());
    EXPECT_EQ("inf", N(property.GetValueAsString(kCurrent)));
    state.SetTransactionId(-std::numeric_limits<double>::infinity());
    EXPECT_EQ("-inf", N(property.GetValueAsString(kCurrent)));
}

// Whether the property is modified follows from comparing the value with the last accepted one, so
// it can become unmodified again without AcceptChanges.
TEST(UndoRedoState, ChangeRulesOfTheDoubleColumn)
{
    OrmModel::CUndoRedoState state;
    Orm::IOrmObjectProperty& property = TransactionOf(state);
    EXPECT_FALSE(property.IsModified());
    // A null value marked modified stays unmodified: its original is null already.
    property.MarkModified();
    EXPECT_FALSE(property.IsModified());

    state.SetTransactionId(4.5);
    EXPECT_TRUE(property.IsModified());
    property.AcceptChanges();
    EXPECT_FALSE(property.IsModified());
    // The value equals the accepted 4.5 here, so only MarkModified can make the property count as
    // changed.
    property.MarkModified();
    EXPECT_TRUE(property.IsModified());
    property.AcceptChanges();
    // Back to the original value: not modified; +0 and -0 compare equal.
    state.SetTransactionId(5.0);
    // The value went from 4.5 to 5.0 and back, so nothing is left to save.
    state.SetTransactionId(4.5);
    EXPECT_FALSE(property.IsModified());
    state.SetTransactionId(0.0);
    property.AcceptChanges();
    state.SetTransactionId(-0.0);
    EXPECT_FALSE(property.IsModified());
    property.SetNull();
    EXPECT_TRUE(property.IsNull());
    // The last accepted value was 0, yet after SetNull the property counts as unmodified. Clearing
    // it this way is not seen as a change to save.
    EXPECT_FALSE(property.IsModified());
    EXPECT_STREQ(Orm::StaticTypeOf<OrmModel::ProjectModel::UndoRedoState::TransactionId>(),
                 property.GetPropertyTag());
}

// Copying a record does not carry over its column values. Code that needs them in the new object
// has to set them itself.
TEST(UndoRecords, CopiesReadNullAndOnDeletedChangesNothing)
{
    OrmModel::CUndoRedoState state;
    state.SetProjectId(7);
    state.SetTransactionId(3.5);
    OrmModel::CUndoRedoState stateCopy(state);
    EXPECT_EQ(2147483646, stateCopy.GetProjectId());
    EXPECT_EQ(DBL_MAX, stateCopy.GetTransactionId());
    // OnDeleted has no associations to undo in these records, and the column values can still be
    // read afterwards.
    state.OnDeleted();
    EXPECT_EQ(7, state.GetProjectId());
    EXPECT_EQ(3.5, state.GetTransactionId());
    EXPECT_EQ(0u, state.GetAssociationList().GetCount());

    OrmModel::CUndoRedoAction action;
    for (int value : {action.GetId(), action.GetProjectId(), action.GetTransactionId(),
                      action.GetObjectId()})
        EXPECT_EQ(2147483646, value);
    for (const WString& text : {action.GetObjectName(), action.GetAction(),
                                action.GetOriginalState(), action.GetUpdatedState()})
        EXPECT_TRUE(text.IsNull());
    action.SetProjectId(7);
    action.SetTransactionId(2);
    action.SetObjectName(WString(L"Entity"));
    action.SetObjectId(12);
    action.SetAction(WString(L"update"));
    // The separator mark is stored as plain text. The record neither decodes it nor splits the
    // state at it.
    action.SetOriginalState(WString(L"a&separator;b,1"));
    action.SetUpdatedState(WString(L""));
    action.OnDeleted();
    EXPECT_EQ(7, action.GetProjectId());
    EXPECT_EQ(2, action.GetTransactionId());
    EXPECT_EQ("Entity", N(action.GetObjectName()));
    EXPECT_EQ(12, action.GetObjectId());
    EXPECT_EQ("update", N(action.GetAction()));
    EXPECT_EQ("a&separator;b,1", N(action.GetOriginalState()));
    EXPECT_TRUE(action.GetUpdatedState().IsEmpty());
    // An empty state text stays distinct from a null one, so a record can tell "empty" from "not
    // set".
    EXPECT_FALSE(action.GetUpdatedState().IsNull());
    EXPECT_EQ(0u, action.GetAssociationList().GetCount());
    OrmModel::CUndoRedoAction actionCopy(action);
    EXPECT_EQ(2147483646, actionCopy.GetProjectId());
    EXPECT_TRUE(actionCopy.GetAction().IsNull());
    // The values were set in memory and not read from the store, so no property carries the loaded
    // flag.
    for (const Orm::IOrmObjectProperty* pProperty : action.GetPropertyList())
        EXPECT_FALSE(pProperty->GetLoadedFlag());
}

// The state uses the project id as its key, and the creator must supply it. The action gets its
// own id from the store.
TEST(UndoRecords, StateIsStoredUnderTheProjectIdItsCreatorGives)
{
    OrmModelTest::stModelStore store;
    OrmTestGraph::Held<OrmModel::CUndoRedoState> state;
    OrmTestGraph::Held<OrmModel::CUndoRedoAction> action;
    // The key has to be set before the flush, since no other id is made for the state.
    state->SetProjectId(42);
    state->SetTransactionId(3.5);
    action->SetProjectId(42);
    action->SetTransactionId(3);
    action->SetObjectName(WString(L"Entity"));
    action->SetObjectId(9);
    action->SetAction(WString(L"insert"));
    action->SetOriginalState(WString(L""));
    action->SetUpdatedState(WString(L"Shop,1"));
    store.manager.Attach(state.pObject);
    store.manager.Attach(action.pObject);
    store.manager.Flush();

    EXPECT_EQ(42, state->GetProjectId());
    EXPECT_EQ("3.5", store.Value("SELECT transactionId FROM [UndoRedoState] WHERE projectId = 42"));
    // A new action reads 2147483646 as its id. Any other number shows that the flush has assigned
    // one.
    EXPECT_NE(2147483646, action->GetId());
    EXPECT_EQ("Shop,1", store.Value("SELECT updatedState FROM [UndoRedoAction] WHERE id = " +
                                    std::to_string(action->GetId())));
    // Found again by its key, the project's id.
    EXPECT_EQ(state.pObject, store.Load<OrmModel::ProjectModel::UndoRedoState>(42).Get());
}

} // namespace
