// The nodes of the code structure: classes, modifiers, variables, functions, block commands.
#include <qnLibraries/qnProgramParser2/ast/astBase/astaccessmodifier.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astblockcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astvariable.h>

namespace ProgramParser2 {

namespace {

typedef String::CSmartString<wchar_t> Text;
using Quenta::Containers2::ChildHolderBuilder;
using Quenta::Containers2::PropertyBuilder;
using Quenta::Containers2::stContainerEvent;

// The part of the extension dispatch shared by all carriers: owner, then registration. The
// extensions' own versions are called directly: the carrier's overrides share their names.
template <class Extension>
void DispatchToExtension(Extension& extension, Quenta::Containers2::CHierarchyContainer* pCarrier,
                         PropertyBuilder* pProperties, ChildHolderBuilder* pChildren,
                         const void* pExtensionMarker, bool bBefore)
{
    if (pExtensionMarker != nullptr)
        extension.Extension::AttachToContainer(pExtensionMarker, pCarrier);
    if (bBefore && pProperties != nullptr)
        extension.Extension::RegisterProperties(*pProperties);
    if (bBefore && pChildren != nullptr)
        extension.Extension::RegisterChildHolders(*pChildren);
}

void DispatchElementEvent(CAstAnnotationAbleExtension& extension, stContainerEvent* pEvent)
{
    if (pEvent != nullptr && pEvent->nKind == 1)
        extension.OnElementAdded(GetElementEventObject(*pEvent));
}

// Variables and functions carry both extensions: templates first, then annotations.
template <class Carrier>
void DispatchToTemplateAndAnnotations(Carrier& carrier, PropertyBuilder* pProperties,
                                      ChildHolderBuilder* pChildren, const void* pExtensionMarker,
                                      stContainerEvent* pEvent, bool bBefore)
{
    DispatchToExtension<CAstTemplateableExtension>(carrier, &carrier, pProperties, pChildren,
                                                   pExtensionMarker, bBefore);
    DispatchToExtension<CAstAnnotationAbleExtension>(carrier, &carrier, pProperties, pChildren,
                                                     pExtensionMarker, bBefore);
    DispatchElementEvent(carrier, pEvent);
}

} // namespace

// CAstClass

CAstClass::CAstClass(const Text& name, const Text& type) : CAstHierachyElement(name)
{
    m_type.Set(type);
    AttachExtensions();
}

CAstClass::CAstClass(const CAstClass& other)
    : CAstHierachyElement(other),
      CAstAnnotationAbleExtension(other),
      m_extends(other.m_extends),
      m_implements(other.m_implements),
      m_type(other.m_type)
{
    AttachExtensions();
}

Text CAstClass::GetElementType() const { return Text(AstNames::kClass); }

CAstElementBase* CAstClass::Clone() const { return new CAstClass(*this); }

void CAstClass::RegisterProperties(PropertyBuilder& builder)
{
    CAstHierachyElement::RegisterProperties(builder);
    builder.Add(m_extends, AstNames::kPropExtends);
    builder.Add(m_implements, AstNames::kPropImplements);
    builder.Add(m_type, AstNames::kPropType);
    // From now on only interfaces write their type.
    m_type.SetDefault(Text(AstNames::kClass));
}

void CAstClass::OnContainerNotify(PropertyBuilder* pProperties, ChildHolderBuilder* pChildren,
                                  const void* pExtensionMarker, stContainerEvent* pEvent,
                                  bool bBefore)
{
    CAstHierachyElement::OnContainerNotify(pProperties, pChildren, pExtensionMarker, pEvent,
                                           bBefore);
    DispatchToExtension<CAstAnnotationAbleExtension>(*this, this, pProperties, pChildren,
                                                     pExtensionMarker, bBefore);
    DispatchElementEvent(*this, pEvent);
}

int CAstClass::GetHashCalculateMethod() const { return 4; }

// CAstAccessModifier

CAstAccessModifier::CAstAccessModifier() : CAstElement(Text()) {}

Text CAstAccessModifier::GetElementType() const { return Text(AstNames::kModifiers); }

CAstElementBase* CAstAccessModifier::Clone() const { return new CAstAccessModifier(*this); }

int CAstAccessModifier::GetSeparatorAfterPolicy(bool) const { return 3; }
int CAstAccessModifier::GetSeparatorBeforePolicy(bool) const { return 4; }

// CAstVariable

CAstVariable::CAstVariable(const Text& name) : CAstHierachyElement(name) { AttachExtensions(); }

CAstVariable::CAstVariable(const CAstVariable& other)
    : CAstHierachyElement(other),
      CAstTemplateableExtension(other),
      CAstAnnotationAbleExtension(other),
      m_variableEnd(other.m_variableEnd)
{
    AttachExtensions();
}

Text CAstVariable::GetElementType() const { return Text(AstNames::kVariable); }

CAstElementBase* CAstVariable::Clone() const { return new CAstVariable(*this); }

void CAstVariable::RegisterProperties(PropertyBuilder& builder)
{
    CAstHierachyElement::RegisterProperties(builder);
    builder.Add(m_variableEnd, AstNames::kPropVariableEnd);
}

void CAstVariable::OnContainerNotify(PropertyBuilder* pProperties, ChildHolderBuilder* pChildren,
                                     const void* pExtensionMarker, stContainerEvent* pEvent,
                                     bool bBefore)
{
    CAstHierachyElement::OnContainerNotify(pProperties, pChildren, pExtensionMarker, pEvent,
                                           bBefore);
    DispatchToTemplateAndAnnotations(*this, pProperties, pChildren, pExtensionMarker, pEvent,
                                     bBefore);
}

// CAstFunction

CAstFunction::CAstFunction(const Text& name, bool bInterface)
    : CAstHierachyElement(name), m_interface(false)
{
    m_interface.Set(bInterface);
    AttachExtensions();
}

CAstFunction::CAstFunction(const CAstFunction& other)
    : CAstHierachyElement(other),
      CAstTemplateableExtension(other),
      CAstAnnotationAbleExtension(other),
      m_interface(other.m_interface),
      m_parameters(other.m_parameters)
{
    AttachExtensions();
}

Text CAstFunction::GetElementType() const { return Text(AstNames::kFunction); }

CAstElementBase* CAstFunction::Clone() const { return new CAstFunction(*this); }

void CAstFunction::RegisterProperties(PropertyBuilder& builder)
{
    CAstHierachyElement::RegisterProperties(builder);
    builder.Add(m_parameters, AstNames::kPropParameters);
    builder.Add(m_interface, AstNames::kPropInterface);
}

void CAstFunction::OnContainerNotify(PropertyBuilder* pProperties, ChildHolderBuilder* pChildren,
                                     const void* pExtensionMarker, stContainerEvent* pEvent,
                                     bool bBefore)
{
    CAstHierachyElement::OnContainerNotify(pProperties, pChildren, pExtensionMarker, pEvent,
                                           bBefore);
    DispatchToTemplateAndAnnotations(*this, pProperties, pChildren, pExtensionMarker, pEvent,
                                     bBefore);
}

// A function found only in the merge source goes to the end of the class.
int CAstFunction::GetMergePolicy() const { return 3; }

// CAstBlockCommand

CAstBlockCommand::CAstBlockCommand() : CAstHierachyElement(Text()) {}

Text CAstBlockCommand::GetElementType() const { return Text(AstNames::kBlockCommand); }

CAstElementBase* CAstBlockCommand::Clone() const { return new CAstBlockCommand(*this); }

} // namespace ProgramParser2
