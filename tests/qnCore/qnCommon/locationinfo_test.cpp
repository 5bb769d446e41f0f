/*
 * Checks how a class name and a qualified function name are cut out of function signatures written
 * in several compiler styles. A table of signatures goes through GetClassNameFromLocation inside a
 * stLocationInfo, and two direct calls cover GetQualifiedFunctionName.
 */
#include <qnCore/qnCommon/locationinfo.h>

#include <gtest/gtest.h>

TEST(GetClassNameFromLocation, SignatureShapes)
{
    // The expected name is what stands before the last :: of the function name, without return
    // type, calling convention or parameters. A free function has no such part, so its own name
    // comes back.
    const struct
    {
        const char* signature;
        const char* className;
    } cases[] = {
        {"int __cdecl Quenta::CApplication::ExecuteApplication(class Quenta::CApplication *)",
         "Quenta::CApplication"},
        {"int Quenta::CApplication::ExecuteApplication(Quenta::CApplication*)",
         "Quenta::CApplication"},
        {"no parenthesis", ""},
        {"Quenta::Orm::CEntity::Load(int)", "Quenta::Orm::CEntity"},
        {"void FreeFunction(int)", "FreeFunction"},
        {"std::string FreeFunction()", "FreeFunction"},
        {"void Quenta::Containers::SingleHolder<T, Allocator, Parameter>::Get() [with T = int]",
         "Quenta::Containers::SingleHolder<T, Allocator, Parameter>"},
        {"bool Quenta::CKey::operator<(const Quenta::CKey&) const", "Quenta::CKey"},
        {"void Quenta::CFunctor::operator()(int)", "Quenta::CFunctor"},
    };
    for (const auto& c : cases) {
        const Quenta::stLocationInfo location("f.cpp", 1, c.signature);
        EXPECT_STREQ(c.className, Quenta::GetClassNameFromLocation(location).c_str())
            << c.signature;
    }
    // A default-made location must give an empty name rather than fail.
    EXPECT_STREQ("", Quenta::GetClassNameFromLocation(Quenta::stLocationInfo()).c_str());
}

TEST(GetQualifiedFunctionName, DropsReturnTypeAndParameters)
{
    EXPECT_STREQ("Quenta::CApplication::ExecuteApplication",
                 Quenta::GetQualifiedFunctionName(
                     "int __cdecl Quenta::CApplication::ExecuteApplication(class X *)")
                     .c_str());
    // Text without a parameter list comes back whole here, while the class lookup answers empty
    // for text without a parenthesis.
    EXPECT_STREQ("Quenta::F", Quenta::GetQualifiedFunctionName("Quenta::F").c_str());
}
