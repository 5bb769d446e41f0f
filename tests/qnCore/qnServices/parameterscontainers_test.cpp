#include <qnCore/qnServices/utils/lazyparameterconstant.h>
#include <qnCore/qnServices/utils/lazyparameterscontainer.h>
#include <qnCore/qnServices/utils/simpleparameterscontainer.h>

#include "servicestesthelpers.h"

using namespace Quenta::Services;
using TolviTest::W;

namespace {

int g_released = 0;

// Answers the text it points at, so a read follows later changes.
class CFollowingParameter : public IActionParameter
{
public:
    explicit CFollowingParameter(const WSTR* source) : m_pSource(source) {}
    ~CFollowingParameter() override { ++g_released; }
    WSTR GetValue() override { return *m_pSource; }

private:
    const WSTR* m_pSource;
};

} // namespace

TEST(CSimpleParametersContainer, StoresReplacesAndReportsMissingValues)
{
    CSimpleParametersContainer container;
    EXPECT_TRUE(W(container.GetValue(L"caption", false)) == L"(NULL)");
    EXPECT_FALSE(container.HasValue(L"caption"));
    EXPECT_QN_FAILURE(container.GetValue(L"caption", true), L"Unknown container value",
                      L"Container doesn't contain value [caption]");

    EXPECT_TRUE(container.SetValue(L"caption", L"first"));
    EXPECT_TRUE(container.SetValue(L"caption", L"second"));
    EXPECT_EQ(L"second", W(container.GetValue(L"caption", true)));
    // Names are case-sensitive.
    EXPECT_FALSE(container.HasValue(L"Caption"));

    container.SetValue(L"empty", MakeNullString());
    EXPECT_TRUE(container.HasValue(L"empty"));
    EXPECT_TRUE(container.GetValue(L"empty", true).IsNull());
}

TEST(CLazyParametersContainer, EvaluatesOnEveryReadAndReleasesReplacedObjects)
{
    g_released = 0;
    WSTR source(L"row 1");
    {
        CLazyParametersContainer container;
        container.SetValue(L"id", new CFollowingParameter(&source));
        EXPECT_EQ(L"row 1", W(container.GetValue(L"id", true)));
        source = L"row 2";
        EXPECT_EQ(L"row 2", W(container.GetValue(L"id", true)));

        container.SetValue(L"id", new CLazyParameterConstant(L"fixed"));
        EXPECT_EQ(1, g_released);
        EXPECT_EQ(L"fixed", W(container.GetValue(L"id", false)));
        EXPECT_TRUE(container.GetParamHolder(L"id").get() != nullptr);

        container.SetValue(L"other", new CFollowingParameter(&source));
        EXPECT_TRUE(container.GetValue(L"missing", false).IsNull());
        EXPECT_FALSE(container.HasValue(L"missing"));
        EXPECT_QN_FAILURE(container.GetValue(L"missing", true), L"Unknown container value",
                          L"Container doesn't contain value [missing]");
        EXPECT_QN_FAILURE(container.GetParamHolder(L"missing"), L"Unknown container value",
                          L"Container doesn't contain value [missing]");
    }
    EXPECT_EQ(2, g_released);
}
