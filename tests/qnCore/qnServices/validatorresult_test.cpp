#include <qnCore/qnServices/utils/validatorresult.h>

#include "servicestesthelpers.h"

using namespace Quenta::Services;
using TolviTest::W;

TEST(CValidatorResult, TextByStateAndFields)
{
    struct stMessage
    {
        int type;
        const wchar_t* field; // nullptr: the null string
        const wchar_t* text;
    };
    struct
    {
        std::vector<stMessage> messages;
        int state;
        const wchar_t* withFields;
        const wchar_t* withoutFields;
    } cases[] = {
        {{}, 1, L"Validation OK", L"Validation OK"},
        {{{2, L"name", L"W"}},
         2,
         L"Validation with warning:\nW (field: name)\n",
         L"Validation with warning:\nW\n"},
        {{{2, L"a", L"one"}, {2, L"", L"two"}},
         2,
         L"Validation with warnings:\none (field: a)\ntwo\n",
         L"Validation with warnings:\none\ntwo\n"},
        {{{2, nullptr, L"first"}, {3, L"(NULL)", L"second"}}, 3, L"first\nsecond\n",
         L"first\nsecond\n"},
        {{{3, L"name", L"Please enter Entity name"}, {2, L"", L"Invalid project id"}},
         3,
         L"Please enter Entity name (field: name)\nInvalid project id\n",
         L"Please enter Entity name\nInvalid project id\n"},
    };
    for (const auto& item : cases) {
        CValidatorResult result;
        for (const stMessage& message : item.messages) {
            WSTR field = message.field ? WSTR(message.field) : MakeNullString();
            result.AddMessageFormat(message.type, field, L"%ts", message.text);
        }
        EXPECT_EQ(item.state, result.GetState());
        EXPECT_EQ(std::wstring(item.withFields), W(result.GetText(true)));
        EXPECT_EQ(std::wstring(item.withoutFields), W(result.GetText(false)));
        CValidatorResult copy(result);
        EXPECT_EQ(item.state, copy.GetState());
        EXPECT_EQ(result.GetMessages().size(), copy.GetMessages().size());
    }
}

TEST(CValidatorResult, FormatsMessagesAndKeepsOrder)
{
    CValidatorResult result;
    result.AddMessageFormat(1, L"id", L"Row %d of %ts", 3, L"orders");
    EXPECT_EQ(1, result.GetState());
    result.AddMessageFormat(3, L"id", nullptr);
    ASSERT_EQ(2u, result.GetMessages().size());
    EXPECT_EQ(L"Row 3 of orders", W(result.GetMessages()[0].message));
    EXPECT_TRUE(result.GetMessages()[1].message.IsEmpty());
    EXPECT_EQ(3, result.GetState());
}

TEST(CValidatorResult, ThrowErrorThrowsTheHolder)
{
    bool caught = false;
    try {
        CValidatorResult::ThrowError(L"orm", L"Orm framework [%ts] doesn't support import function.",
                                     L"propel");
    } catch (const CValidatorResultHolder& holder) {
        caught = true;
        ASSERT_TRUE(holder.Get() != nullptr);
        EXPECT_EQ(3, holder->GetState());
        EXPECT_EQ(L"Orm framework [propel] doesn't support import function. (field: orm)\n",
                  W(holder->GetText(true)));
    }
    EXPECT_TRUE(caught);

    // Also caught through a base of the holder.
    bool caughtAsBase = false;
    try {
        CValidatorResult::ThrowError(L"", L"stop");
    } catch (const Quenta::SmartObject3::ISmartObjectHolder&) {
        caughtAsBase = true;
    }
    EXPECT_TRUE(caughtAsBase);
}

TEST(CValidatorResult, EmptyHolderGetsResultCreatedExplicitly)
{
    CValidatorResultHolder holder;
    EXPECT_TRUE(holder.IsEmpty());
    holder.CreateIfEmpty();
    EXPECT_EQ(1, holder->GetState());
    EXPECT_TRUE(holder->GetMessages().empty());
    CValidatorResultHolder copy(holder);
    copy->AddMessageFormat(3, L"name", L"bad");
    EXPECT_EQ(3, holder->GetState());
}
