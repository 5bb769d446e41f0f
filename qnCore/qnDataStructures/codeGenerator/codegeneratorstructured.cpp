#include <qnCore/qnDataStructures/codeGenerator/codegeneratorstructured.h>

namespace Quenta {

using CodeGenerator::CElementRule;
using CodeGenerator::stElementContext;
typedef String::CSmartString<wchar_t> WString;

namespace {

void HandleCode(stElementContext& context)
{
    context.SetChildIndentStep(0);
}

void HandleList(stElementContext& context)
{
    const wchar_t* attribute = nullptr;
    switch (context.phase) {
    case CodeGenerator::PHASE_BEGIN:
        attribute = L"begin";
        break;
    case CodeGenerator::PHASE_BETWEEN:
        attribute = L"separator";
        break;
    case CodeGenerator::PHASE_END:
        attribute = L"end";
        break;
    }
    const WString text = context.GetAttribute(attribute);
    if (text == L"(NULL)")
        return;
    if (context.phase == CodeGenerator::PHASE_BETWEEN)
        context.AppendToLastLine(text.c_str());
    else
        context.AddLine(text.c_str());
}

struct stStructuredGrammar
{
    stStructuredGrammar()
        : code(L"code", &HandleCode), list(L"list", &HandleList),
          text(L"text", &CodeGenerator::CCodeGeneratorAbstract::HandleTextLine),
          item(L"item", nullptr)
    {
        code.AddChildRules(&text, &list);
        list.AddChildRules(&text, &list, &item);
        item.AddChildRules(&text, &list, &item);
    }

    CElementRule code;
    CElementRule list;
    CElementRule text;
    CElementRule item;
};

} // namespace

CElementRule* CCodeGeneratorStructured::GetRootRule()
{
    static stStructuredGrammar grammar;
    return &grammar.code;
}

} // namespace Quenta
