// The node kinds of doc-block annotations.
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationarray.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationkeyvalue.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotations.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationsoriginallocation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationtext.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationvalue.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>

#include <qnCore/qnCommon/exception.h>

namespace ProgramParser2 {

namespace {

typedef String::CSmartString<wchar_t> Text;

Text NullAsEmpty(const Text& text) { return text.IsNull() ? Text() : text; }

} // namespace

// CAstAnnotations

CAstAnnotations::CAstAnnotations(int nType)
    : CAstHierachyElement(Text()), m_nType(nType), m_annotationsIndex(0)
{
}

Text CAstAnnotations::GetElementType() const
{
    switch (m_nType) {
    case AnnotationsRaw:
        return Text(AstNames::kAnnotationsRaw);
    case AnnotationsAttached:
        return Text(AstNames::kAnnotations);
    case AnnotationsStandalone:
        return Text(AstNames::kAnnotationsStandalone);
    default:
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(L"Unknown annotations type"));
    }
}

CAstElementBase* CAstAnnotations::Clone() const { return new CAstAnnotations(*this); }

void CAstAnnotations::RegisterProperties(Quenta::Containers2::PropertyBuilder& builder)
{
    CAstHierachyElement::RegisterProperties(builder);
    builder.Add(m_annotationsIndex, AstNames::kPropAnnotationsIndex);
    m_annotationsIndex.SetDefault(0);
}

int CAstAnnotations::GetHashCalculateMethod() const { return 1; }
int CAstAnnotations::GetSeparatorAfterPolicy(bool) const { return 1; }
// A line break after a block wins over what the next node asks for.
int CAstAnnotations::GetSeparatorAfterPriority() const { return 1; }
int CAstAnnotations::GetSeparatorBeforePolicy(bool) const { return 4; }
Text CAstAnnotations::GetLinePrefix() const { return Text(L" * "); }

// The closing mark lines up under the " * " prefixes.
void CAstAnnotations::AdjustIndent(Text&, Text& groupEnd) const { groupEnd = L" " + groupEnd; }

int CAstAnnotations::GetMergePolicy() const { return 4; }

// CAstAnnotationsOriginalLocation

CAstAnnotationsOriginalLocation::CAstAnnotationsOriginalLocation()
    : CAstElement(Text()), m_annotationsIndex(0)
{
}

Text CAstAnnotationsOriginalLocation::GetElementType() const
{
    return Text(AstNames::kAnnotationsOriginalLocation);
}

CAstElementBase* CAstAnnotationsOriginalLocation::Clone() const
{
    return new CAstAnnotationsOriginalLocation(*this);
}

void CAstAnnotationsOriginalLocation::RegisterProperties(
    Quenta::Containers2::PropertyBuilder& builder)
{
    CAstElement::RegisterProperties(builder);
    builder.Add(m_annotationsIndex, AstNames::kPropAnnotationsIndex);
}

int CAstAnnotationsOriginalLocation::GetHashCalculateMethod() const { return 1; }
bool CAstAnnotationsOriginalLocation::IsHashable() const { return false; }
bool CAstAnnotationsOriginalLocation::IsWhitespaceElement() const { return true; }

// CAstAnnotation

CAstAnnotation::CAstAnnotation(const Text& name) : CAstHierachyElement(name) {}

Text CAstAnnotation::GetElementType() const { return Text(AstNames::kAnnotation); }

CAstElementBase* CAstAnnotation::Clone() const { return new CAstAnnotation(*this); }

void CAstAnnotation::RegisterProperties(Quenta::Containers2::PropertyBuilder& builder)
{
    CAstHierachyElement::RegisterProperties(builder);
    builder.Add(m_originalContent, AstNames::kPropOriginalContent);
}

bool CAstAnnotation::WritesOriginalContent() const
{
    return !IsModified() && !m_originalContent.Get().IsNullOrEmpty();
}

Text CAstAnnotation::GetCodeBeforeChilds() const
{
    if (WritesOriginalContent())
        return m_originalContent.Get();
    return CAstHierachyElement::GetCodeBeforeChilds();
}

Text CAstAnnotation::GetCodeAfterChilds() const
{
    if (WritesOriginalContent())
        return Text();
    return CAstHierachyElement::GetCodeAfterChilds();
}

Text CAstAnnotation::GetChildsSeparator() const
{
    return Text(IsElementInLongLineMode() ? L"," : L", ");
}

// The verbatim text stands for the parameters; a rebuilt annotation writes its group texts
// even without parameters.
bool CAstAnnotation::HasChilds() const { return !WritesOriginalContent(); }

int CAstAnnotation::GetDefaultOnDifferentAction() const { return 0; }
int CAstAnnotation::GetGroupBeginSeparatorPolicy(bool) const { return GroupSeparatorUnchanged; }
int CAstAnnotation::GetGroupEndSeparatorPolicy(bool bFitsOnRow) const
{
    return bFitsOnRow ? GroupSeparatorUnchanged : GroupSeparatorNewLineBefore;
}
int CAstAnnotation::GetFirstInGroupSeparatorPolicy(bool bFitsOnRow) const
{
    return bFitsOnRow ? 0 : 1;
}

// CAstAnnotationArray

CAstAnnotationArray::CAstAnnotationArray() : CAstHierachyElement(Text()) {}

Text CAstAnnotationArray::GetElementType() const { return Text(AstNames::kAnnotationArray); }

CAstElementBase* CAstAnnotationArray::Clone() const { return new CAstAnnotationArray(*this); }

Text CAstAnnotationArray::GetChildsSeparator() const { return Text(L","); }
int CAstAnnotationArray::GetChildsCompareMethod() const { return 1; }
int CAstAnnotationArray::GetDefaultOnDifferentAction() const { return 0; }
int CAstAnnotationArray::GetSeparatorAfterPolicy(bool) const { return 0; }
int CAstAnnotationArray::GetSeparatorMode() const { return 1; }
int CAstAnnotationArray::GetOwnSeparatorPolicy(bool bFitsOnRow) const { return bFitsOnRow ? 0 : 1; }
int CAstAnnotationArray::GetFirstInGroupSeparatorPolicy(bool bFitsOnRow) const
{
    return bFitsOnRow ? 0 : 1;
}
int CAstAnnotationArray::GetGroupBeginSeparatorPolicy(bool) const
{
    return GroupSeparatorUnchanged;
}
int CAstAnnotationArray::GetGroupEndSeparatorPolicy(bool bFitsOnRow) const
{
    return bFitsOnRow ? GroupSeparatorUnchanged : GroupSeparatorNewLineOuterIndent;
}
// Items line up with the array itself.
Text CAstAnnotationArray::GetLinePrefix() const { return Text(); }

// CAstAnnotationValue

CAstAnnotationValue::CAstAnnotationValue(const Text& value) : CAstElement(Text())
{
    m_value.Set(value);
}

Text CAstAnnotationValue::GetElementType() const { return Text(AstNames::kAnnotationValue); }

CAstElementBase* CAstAnnotationValue::Clone() const { return new CAstAnnotationValue(*this); }

void CAstAnnotationValue::RegisterProperties(Quenta::Containers2::PropertyBuilder& builder)
{
    CAstElement::RegisterProperties(builder);
    builder.Add(m_value, AstNames::kPropValue);
    builder.Add(m_encapsuler, AstNames::kPropEncapsuler);
}

Text CAstAnnotationValue::GetCodeBeforeChilds() const
{
    const Text encapsuler = NullAsEmpty(m_encapsuler.Get());
    return encapsuler + NullAsEmpty(m_value.Get()) + encapsuler;
}

Text CAstAnnotationValue::GetCodeAfterChilds() const { return Text(); }
int CAstAnnotationValue::GetDefaultOnDifferentAction() const { return 0; }
int CAstAnnotationValue::GetSeparatorAfterPolicy(bool) const { return 0; }
int CAstAnnotationValue::GetSeparatorBeforePolicy(bool) const { return 0; }

// CAstAnnotationKeyValue

CAstAnnotationKeyValue::CAstAnnotationKeyValue(const Text& key, const Text& divider)
    : CAstHierachyElement(key)
{
    SetFullName(Text());
    m_divider.Set(divider);
}

Text CAstAnnotationKeyValue::GetElementType() const
{
    return Text(AstNames::kAnnotationKeyValue);
}

CAstElementBase* CAstAnnotationKeyValue::Clone() const
{
    return new CAstAnnotationKeyValue(*this);
}

void CAstAnnotationKeyValue::RegisterProperties(Quenta::Containers2::PropertyBuilder& builder)
{
    CAstHierachyElement::RegisterProperties(builder);
    builder.Add(m_encapsuler, AstNames::kPropEncapsuler);
    builder.Add(m_divider, AstNames::kPropDivider);
}

Text CAstAnnotationKeyValue::GetCodeBeforeChilds() const
{
    const Text encapsuler = NullAsEmpty(m_encapsuler.Get());
    return encapsuler + NullAsEmpty(GetName()) + encapsuler + NullAsEmpty(m_divider.Get());
}

Text CAstAnnotationKeyValue::GetCodeAfterChilds() const { return Text(); }
int CAstAnnotationKeyValue::GetDefaultOnDifferentAction() const { return 0; }
int CAstAnnotationKeyValue::GetSeparatorAfterPolicy(bool bFitsOnRow) const
{
    return bFitsOnRow ? 0 : 1;
}
int CAstAnnotationKeyValue::GetSeparatorBeforePolicy(bool bFitsOnRow) const
{
    return bFitsOnRow ? 0 : 1;
}
int CAstAnnotationKeyValue::GetGroupBeginSeparatorPolicy(bool) const
{
    return GroupSeparatorUnchanged;
}
int CAstAnnotationKeyValue::GetGroupEndSeparatorPolicy(bool) const
{
    return GroupSeparatorUnchanged;
}
// The value follows its divider directly.
int CAstAnnotationKeyValue::GetFirstInGroupSeparatorPolicy(bool) const { return 0; }

// CAstAnnotationText

CAstAnnotationText::CAstAnnotationText() : CAstElement(Text()) {}

Text CAstAnnotationText::GetElementType() const { return Text(AstNames::kAnnotationText); }

CAstElementBase* CAstAnnotationText::Clone() const { return new CAstAnnotationText(*this); }

int CAstAnnotationText::GetDefaultOnDifferentAction() const { return 0; }

} // namespace ProgramParser2
