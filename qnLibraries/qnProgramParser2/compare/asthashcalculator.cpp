#include <qnLibraries/qnProgramParser2/compare/asthashcalculator.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

#include <qnCore/qnCommon/exception.h>

namespace ProgramParser2 {

namespace {

typedef String::CSmartString<wchar_t> Text;

// Names and values of the non-empty properties, each pair joined by "#".
Text HashFromProperties(const CAstElement& element)
{
    Text result;
    for (auto* const* pSlot = element.GetProperties(); *pSlot != nullptr; ++pSlot) {
        const Text value = (*pSlot)->GetValue();
        if (value.IsNullOrEmpty())
            continue;
        result.AppendWithSeparator((*pSlot)->GetName().c_str(), L"#");
        result.AppendWithSeparator(value.c_str(), L"#");
    }
    return result;
}

} // namespace

Text CAstHashCalculator::CalculateHash(const CAstElement& element) const
{
    const Text kind = element.GetElementType();
    switch (element.GetHashCalculateMethod()) {
    case 0: {
        const Text fullName = element.GetFullName();
        if (!fullName.IsNullOrEmpty())
            return kind + L"#" + fullName;
        const Text name = element.GetName();
        if (!name.IsNullOrEmpty())
            return kind + L"#" + name;
        const Text fromProperties = HashFromProperties(element);
        return fromProperties.IsNullOrEmpty() ? kind : fromProperties;
    }
    case 1:
        return kind;
    case 2:
        return kind + L"#" + element.GetContent();
    case 3:
        return element.GetHashKey();
    case 4:
        return kind + L"#" + element.GetName();
    default:
        QN_THROW(Quenta::exception()
                 << Quenta::MakeErrorMessage(L"Unknown hash calculate method"));
    }
}

} // namespace ProgramParser2
