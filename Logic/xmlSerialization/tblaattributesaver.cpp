/*
 * Walks an attribute tree and writes one nested XML element for each attribute below the root.
 * Every element gets its name, key and text first and its child elements after that. The root
 * itself is not written, so whoever loads the result has to supply the root type. A failure passes
 * up through the recursion, and each level adds the type name of the attribute whose children it
 * was writing.
 */
#include <Logic/xmlSerialization/tblaattributesaver.h>

#include <OrmModel/Behaviors/ormattributedatatype.h>
#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/ormAttribute/repositoryattribute.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

namespace XmlSerialization
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

// The loader reads this text back as no value.
const wchar_t* const kNullValueText = L"(NULL)";

} // namespace

CTblaAttributeSaver::CTblaAttributeSaver(Quenta::Orm::IOrmEntityManager& entityManager, bool bSort,
                                         bool bTypeInfo)
    : m_entityManager(entityManager), m_bSort(bSort), m_bTypeInfo(bTypeInfo)
{
}

// An empty element or root writes nothing.
void CTblaAttributeSaver::SaveAttributes(TElement element, TAttribute rootAttribute)
{
    if (!element || rootAttribute.IsEmpty())
        return;
    const TElement attributes = element->AddChildElement(L"orm-attributes");
    SaveAttributesChilds(attributes, rootAttribute);
    // Whether there are children is known only after the walk, so the element is added first and
    // taken out again if it stayed empty.
    if (!attributes->HasChildElements())
        attributes->Remove();
}

void CTblaAttributeSaver::SaveAttributesChilds(const TElement& element, TAttribute attribute)
{
    try {
        OrmModel::TCollection<OrmModel::CAttribute> children =
            m_bSort ? OrmModel::FetchRepository<OrmModel::CAttributeRepository>(m_entityManager)
                          .GetChildren(attribute)
                    : attribute->GetChildAttributes(false);
        for (unsigned int i = 0; i < children.GetCount(); ++i) {
            const TAttribute child = children.Get(i);
            const TElement childElement = element->AddChildElement(L"attribute");
            // The child's XML attributes and text are in place before its own children are
            // appended.
            SaveAttributeHelper(childElement, child);
            SaveAttributesChilds(childElement, child);
        }
    } catch (Quenta::exception& e) {
        // The type is read without TypeOf-like checks, because a missing one may be the very
        // failure being reported; it then appears as "(NULL)". If a grandchild below A fails under
        // a root of type R, the trace names A first and then R.
        const OrmModel::TSingle<OrmModel::CAttributeType> type = attribute->GetAttributeType(false);
        const WString typeName = type.IsEmpty() ? WString(kNullValueText) : type->GetName();
        Quenta::AddExceptionTrace(e, L"Save AttributesChilds in <attribute name='%ts'>",
                                  typeName.c_str());
        throw;
    }
}

void CTblaAttributeSaver::SaveAttributeHelper(const TElement& element, TAttribute attribute)
{
    const OrmModel::TSingle<OrmModel::CAttributeType> type = attribute->GetAttributeType(false);
    if (type.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Integrity error, can't get attribute type for passed Attribute"));
    }
    const Logic::COrmAttributeDataType dataType = type->GetDataType();
    element->SetAttribute(L"name", type->GetName().c_str());
    // The attribute loader reads none of these extra XML attributes; it goes by the name and looks
    // the type up again.
    if (m_bTypeInfo) {
        element->SetAttribute(L"class", type->GetClass().c_str());
        element->SetAttribute(L"type", type->GetType().c_str());
        element->SetAttribute(L"class-kind", dataType.GetClassKind().c_str());
        element->SetAttribute(L"type-kind", dataType.GetTypeKind().c_str());
        element->SetAttribute(L"export-tag", type->GetExportTag().c_str());
        element->SetAttribute(L"section", type->GetSection().c_str());
    }
    // The loader reads a key under an indexed container; an item type may be a referred
    // struct whose own parent type is not the container, so the parent attribute decides.
    OrmModel::TSingle<OrmModel::CAttributeType> containerType;
    const TAttribute parent = attribute->GetParentAttribute(false);
    if (!parent.IsEmpty())
        containerType = parent->GetAttributeType(false);
    // The type's own parent type is only the fallback, for an attribute without a parent or with
    // an untyped one.
    if (containerType.IsEmpty())
        containerType = type->GetParentAttributeType(false);
    // Keys of ordered containers are not written, since the loader numbers such items by their
    // position: items keyed 0, 3 and 7 come back into a new container as 0, 1 and 2. The order in
    // which children are written therefore carries their order.
    if (!containerType.IsEmpty() && containerType->GetDataType().IsIndexed())
        element->SetAttribute(L"key", attribute->GetKey().c_str());
    // Structs, groups and containers get no text, only child elements. A null value is written as
    // the marker and an empty one as empty text, so the two differ in the file.
    if (dataType.IsAttribute()) {
        const WString value = attribute->GetValue();
        element->SetText(value.IsNull() ? WString(kNullValueText) : value, true);
    }
}

} // namespace XmlSerialization
