/*
 * Turns nested "attribute" elements into a tree of typed ORM attributes. For each element the
 * child type is looked up by name under the parent's type, an attribute is found or created and
 * linked, its key and value are set, and then its own child elements follow. The order matters,
 * because key and value are read according to the data types of the attribute and its linked
 * parent. Compact text such as a bracketed list is expanded into items on the way. The key
 * counters of ordered containers last as long as the loader, across several loads.
 */
#include <Logic/xmlSerialization/tblaattributeloader.h>

#include <Logic/ormAttributes/ormattributemanipulator.h>
#include <Logic/ormAttributes/ormattributexmlhelper.h>
#include <Logic/xmlSerialization/visualSerializer/elementpath.h>

#include <OrmModel/Behaviors/ormattributedatatype.h>
#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/ormAttribute/repositoryattributetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/project.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringtokenizer.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <climits>
#include <cwchar>
#include <list>
#include <string>

namespace XmlSerialization
{

namespace
{

typedef String::CSmartString<wchar_t> WString;
typedef std::list<WString> TTextList;
typedef std::list<std::pair<WString, WString>> TPairList;

const wchar_t* const kRootTag = L"orm-attributes";
const wchar_t* const kAttributeTag = L"attribute";
const int kNoId = 0x7ffffffe;

// A null title leaves the exception without a header. The function never returns, so code after a
// failed check may rely on what was checked.
[[noreturn]] void ThrowLoadError(const wchar_t* title, const Quenta::errinfo_message& message,
                                 const char* signature, const char* file, int line)
{
    Quenta::exception e(true);
    if (title != nullptr)
        e << Quenta::errinfo_message_header(WString(title));
    e << message;
    Quenta::ThrowException(e, signature, file, line);
}

// This is a macro because the function name, file and line have to be those of the place that
// fails, not of ThrowLoadError.
#define THROW_LOAD_ERROR(title, message)                                                           \
    ThrowLoadError(title, message, BOOST_CURRENT_FUNCTION, __FILE__, __LINE__)

// Where in the document a failure happened, for the reader of the message.
void AddElementPath(Quenta::exception& e, const CTblaAttributeLoader::TElement& element)
{
    Quenta::AddExceptionTrace(e, L"%ts", GetElementPath(element).c_str());
}

// An empty element fails like a wrong tag, with an empty name in the message. The path is added
// here, so callers need not add it for this failure.
void RequireTag(const CTblaAttributeLoader::TElement& element, const wchar_t* tag,
                const wchar_t* title)
{
    const WString name = element ? element->GetName() : WString(L"");
    if (element && name == tag)
        return;
    // The exception is caught where it is raised so that the element path can be added before it
    // travels on.
    try {
        THROW_LOAD_ERROR(title, Quenta::MakeErrorMessage(
                                    L"Error while loading attribute. Required tag is [%ts] but "
                                    L"[%ts] was found",
                                    tag, name.c_str()));
    } catch (Quenta::exception& e) {
        AddElementPath(e, element);
        throw;
    }
}

// A missing type becomes an exception here, so callers can use the result without testing it.
CTblaAttributeLoader::TAttributeType TypeOf(const CTblaAttributeLoader::TAttribute& attribute)
{
    CTblaAttributeLoader::TAttributeType type = attribute->GetAttributeType(false);
    if (type.IsEmpty()) {
        THROW_LOAD_ERROR(nullptr, Quenta::MakeErrorMessage(
                                      L"Integrity error, can't get attribute type for passed "
                                      L"Attribute"));
    }
    return type;
}

bool IsBlank(const WString& text)
{
    return text.IsNullOrEmpty();
}

// The type names of a child-name list, split at every ",": type names hold no quotes.
TTextList SplitNames(const WString& text)
{
    String::CStringTokenizer tokenizer(text.c_str(), L",", nullptr, true);
    TTextList items;
    for (int i = 0; i < tokenizer.GetTokenCount(); ++i)
        items.push_back(tokenizer.GetToken(i));
    return items;
}

bool IsBracketed(const WString& text)
{
    return text.GetLength() >= 2 && text.StartsWith(L"[") && text.EndsWith(L"]");
}

// "[a,b]" has five characters, so Mid(1, 3) leaves "a,b", and "[]" leaves an empty text. A lone
// "[" is too short to count as bracketed and comes back unchanged.
WString WithoutBrackets(const WString& text)
{
    return IsBracketed(text) ? text.Mid(1, text.GetLength() - 2) : text;
}

// An empty item ("a,,b") keeps its place but holds no value, as an empty element does.
void SetValueUnlessEmpty(CTblaAttributeLoader::TAttribute& item, const WString& value)
{
    if (!IsBlank(value))
        item->SetValue(value);
}

} // namespace

bool HasOrmAttributesChild(const boost::shared_ptr<Quenta::CXmlElement>& element)
{
    return element && element->HasChildElement(kRootTag);
}

CTblaAttributeLoader::CTblaAttributeLoader(Quenta::Orm::IOrmEntityManager& entityManager,
                                           bool bCreateMissingTypes)
    : m_entityManager(entityManager), m_bCreateMissingTypes(bCreateMissingTypes)
{
}

// Does nothing until KeepTypesIn has supplied a map. A type already held stays as it is, since
// emplace ignores an existing key. The map belongs to the caller and has to live as long as the
// loader goes on loading.
void CTblaAttributeLoader::Keep(const TAttributeType& type)
{
    if (m_pKeptTypes != nullptr && !type.IsEmpty())
        m_pKeptTypes->emplace(type.Get(), type);
}

CTblaAttributeLoader::TAttribute CTblaAttributeLoader::LoadAttribute(TAttributeType rootType,
                                                                     TElement element)
{
    RequireTag(element, kRootTag, L"Unknown root attribute tag");
    if (rootType.IsEmpty()) {
        try {
            THROW_LOAD_ERROR(L"Missing root attribute type",
                             Quenta::MakeErrorMessage(
                                 L"Can't load attributes withou specified root attribute type"));
        } catch (Quenta::exception& e) {
            AddElementPath(e, element);
            throw;
        }
    }
    // The type has to be set before the children are loaded, because each child finds its own type
    // through that of its parent. The project is set only when the type leads to a project
    // configuration.
    Keep(rootType);
    TAttribute root;
    root.CreateIfEmpty();
    root->SetAttributeType(rootType);
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg = rootType->GetOwnerProjectCfg(false);
    if (!projectCfg.IsEmpty())
        root->SetOwnerProject(projectCfg->GetOwnerProject(false));
    m_entityManager.Attach(root.Get());
    LoadAttributeChilds(root, element);
    return root;
}

// The attribute needs a type of its own as soon as the element has children, since TypeOf fails
// without one. Unlike LoadAttribute, this neither attaches the attribute nor puts its type into
// the kept map.
CTblaAttributeLoader::TAttribute CTblaAttributeLoader::AppendAttribute(TAttribute attribute,
                                                                       TElement element)
{
    RequireTag(element, kRootTag, L"Unknown root attribute tag");
    LoadAttributeChilds(attribute, element);
    return attribute;
}

void CTblaAttributeLoader::LoadAttributeChilds(TAttribute attribute, const TElement& element)
{
    const boost::shared_ptr<Quenta::CXmlElement::ElementList> children =
        element->GetChildElements();
    if (!children)
        return;
    // Child elements of every name are visited, so an unexpected tag stops the load instead of
    // being skipped.
    for (const TElement& child : *children) {
        TAttribute filled;
        // A failure names the element it happened at; one raised deeper down already does.
        try {
            RequireTag(child, kAttributeTag, L"Unknown element tag");
            filled = PrepareAttributeByTypeName(child->GetAttribute(L"name"), attribute);
            LoadAttributeContentFromElement(filled, child);
        } catch (Quenta::exception& e) {
            // A child with a wrong tag already got its path in RequireTag; the test keeps that
            // path from being added twice.
            if (child && child->GetName() == kAttributeTag)
                AddElementPath(e, child);
            throw;
        }
        // The descent stays outside the try block, so a failure further down does not collect
        // another path at each level on its way up. It comes after the content, when the child has
        // the type its own children need. The recursion goes as deep as the elements are nested.
        LoadAttributeChilds(filled, child);
    }
}

// Two elements of the same name under a struct or group end in one attribute: the second fills the
// member the first one made. If the second has no content, the earlier value stays.
CTblaAttributeLoader::TAttribute
CTblaAttributeLoader::PrepareAttributeByTypeName(const WString& typeName, TAttribute parent)
{
    const TAttributeType parentType = TypeOf(parent);
    const Logic::COrmAttributeDataType parentDataType = parentType->GetDataType();
    WString name = typeName;
    if (IsBlank(name)) {
        // Scalar containers have the one item type "value".
        if (!(parentDataType.IsContainer() && parentDataType.IsScalarType())) {
            THROW_LOAD_ERROR(L"Missing attribute name",
                             Quenta::MakeErrorMessage(
                                 L"While loading attribute [%ts], there is missing attribute "
                                 L"[name] in child element",
                                 parentType->GetName().c_str()));
        }
        name = L"value";
    }

    OrmModel::CAttributeTypeRepository& types =
        OrmModel::FetchRepository<OrmModel::CAttributeTypeRepository>(m_entityManager);
    const OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg =
        parentType->GetOwnerProjectCfg(false);
    // The configuration may be empty and is passed on as it is. Without creation, an unknown name
    // leaves childType empty and ends in the exception below.
    const TAttributeType childType =
        m_bCreateMissingTypes ? types.FindOrCreateCorrectChild(parentType, name, projectCfg)
                              : types.FindCorrectChild(parentType, name, projectCfg);
    if (childType.IsEmpty()) {
        THROW_LOAD_ERROR(
            L"Unknown attribute type",
            Quenta::MakeErrorMessage(L"Unknown attributey [%ts] in attribute type [%ts]",
                                     name.c_str(), parentType->GetName().c_str()));
    }
    Keep(childType);

    TAttribute attribute;
    if (parentDataType.IsStruct() || parentDataType.IsGroup()) {
        // Members made earlier in this load are not stored yet: the lookup walks the children
        // in memory, read once from the store for a stored parent.
        parent->GetChildAttributes(false);
        attribute = Logic::COrmAttributeManipulator::FindChildAttributeByType(m_entityManager,
                                                                              parent, childType);
    }
    // Still empty for a member that does not exist yet, and under a parent that is neither struct
    // nor group, where every element gets an attribute of its own.
    if (attribute.IsEmpty())
        attribute.CreateIfEmpty();
    // A reused member passes through here too and is given the same parent again.
    LinkUnder(attribute, parent, childType);
    return attribute;
}

// Expects an attribute already linked by PrepareAttributeByTypeName, because the parent's type
// decides where the key comes from: the element for an indexed parent, a counter for an ordered
// one, nowhere for others. Each normal exit returns true; failures are thrown.
bool CTblaAttributeLoader::LoadAttributeContentFromElement(TAttribute attribute,
                                                           const TElement& element)
{
    const TAttributeType type = TypeOf(attribute);
    const Logic::COrmAttributeDataType dataType = type->GetDataType();
    const TAttribute parent = attribute->GetParentAttribute(false);
    if (!parent.IsEmpty()) {
        const Logic::COrmAttributeDataType parentDataType = TypeOf(parent)->GetDataType();
        if (parentDataType.IsIndexed()) {
            const WString key = element->GetAttribute(L"key");
            // A null key leaves the attribute's key as it was, which matters for an attribute that
            // is filled again.
            if (!key.IsNull())
                attribute->SetKey(key);
        } else if (parentDataType.IsOrdered()) {
            attribute->SetKey(TakeOrderedKey(parent));
        }
    }

    // Child elements win over inline content, and LoadAttributeChilds reads them afterwards. The
    // key is set before this exit, so an item that has children of its own still gets one.
    if (element->HasChildElements())
        return true;
    // A "value" attribute takes precedence even when it is empty; the element's text is then not
    // consulted.
    const WString value =
        element->HasAttribute(L"value") ? element->GetAttribute(L"value") : element->GetText();
    if (IsBlank(value))
        return true;
    // A plain attribute takes the text unchanged, while a container reads it as a compact list of
    // values or type names. Other types have no place for text, so content there is an error and
    // not dropped silently.
    if (dataType.IsAttribute()) {
        attribute->SetValue(value);
    } else if (dataType.IsContainer()) {
        if (dataType.IsScalarType())
            ConvertChildStringToScalarContainerString(type, attribute, value);
        else
            ConvertChildStringToAttributes(attribute, value);
    } else {
        THROW_LOAD_ERROR(
            L"Invalid attribute data",
            Quenta::MakeErrorMessage(L"Attribute type [%ts] of type [%ts] has inner content, but "
                                     L"shouldn't have.",
                                     type->GetFullPath().c_str(), dataType.ToString().c_str()));
    }
    return true;
}

// For a new ordered container, "[A,B]" makes one item of type A with key 0 and one of type B with
// key 1. Text without brackets is refused, and a name without a matching type fails or creates
// one, as in PrepareAttributeByTypeName.
void CTblaAttributeLoader::ConvertChildStringToAttributes(TAttribute container, const WString& text)
{
    if (IsBlank(text))
        return;
    if (!IsBracketed(text)) {
        THROW_LOAD_ERROR(L"Invalid attribute data",
                         Quenta::MakeErrorMessage(L"Unknown child string [%ts]", text.c_str()));
    }
    // Items of an ordered container keep their order through their keys.
    const bool bOrdered = TypeOf(container)->GetDataType().IsOrdered();
    for (const WString& name : SplitNames(WithoutBrackets(text))) {
        TAttribute item = PrepareAttributeByTypeName(name, container);
        if (bOrdered)
            item->SetKey(TakeOrderedKey(container));
    }
}

// The container's data type selects the text form. An indexed container takes its keys from the
// text, so "a:1,b:2" gives items keyed a and b with the values 1 and 2; others read a plain list.
void CTblaAttributeLoader::ConvertChildStringToScalarContainerString(TAttributeType containerType,
                                                                     TAttribute container,
                                                                     const WString& text)
{
    OrmModel::TCollection<OrmModel::CAttributeType> itemTypes =
        containerType->GetChildAttributeTypes(false);
    if (itemTypes.GetCount() == 0) {
        THROW_LOAD_ERROR(nullptr, Quenta::MakeErrorMessage(
                                      L"Can't convert string to list of child attributes, because "
                                      L"attribte doesn't have defined any child"));
    }
    // Every entry gets the first child type; further child types are not considered here.
    const TAttributeType itemType = itemTypes.Get(0);
    const Logic::COrmAttributeDataType dataType = containerType->GetDataType();
    if (dataType.IsIndexed()) {
        TPairList pairs;
        Logic::SplitOrmAttributePairListText(text, pairs);
        for (const auto& pair : pairs) {
            TAttribute item;
            item.CreateIfEmpty();
            item->SetKey(pair.first);
            SetValueUnlessEmpty(item, pair.second);
            LinkUnder(item, container, itemType);
        }
        return;
    }
    TTextList values;
    Logic::SplitOrmAttributeListText(text, values);
    for (const WString& value : values) {
        TAttribute item;
        item.CreateIfEmpty();
        // Keys are taken for empty entries too: x, an empty entry and y in a new ordered container
        // get 0, 1 and 2, and the middle one has no value. A container that is not ordered leaves
        // its items without a key.
        if (dataType.IsOrdered())
            item->SetKey(TakeOrderedKey(container));
        SetValueUnlessEmpty(item, value);
        LinkUnder(item, container, itemType);
    }
}

// The items already present are examined at the first call for a container only; later calls count
// on from there. Items keyed by other means in between are therefore not noticed.
WString CTblaAttributeLoader::TakeOrderedKey(const TAttribute& container)
{
    auto found = m_orderedKeys.find(container.Get());
    if (found == m_orderedKeys.end()) {
        // An appended element may add to a container that holds items already.
        long next = 0;
        // A container with the id kNoId and no loaded children starts at 0 without its children
        // being read.
        if (container->GetId() != kNoId || container->IsChildAttributesLoaded()) {
            OrmModel::TCollection<OrmModel::CAttribute> items =
                container->GetChildAttributes(false);
            for (unsigned int i = 0; i < items.GetCount(); ++i) {
                const WString key = items.Get(i)->GetKey();
                // A new item may be linked before its key is taken, so the children can include
                // one that has no key yet.
                if (IsBlank(key))
                    continue;
                wchar_t* pEnd = nullptr;
                const long number = std::wcstol(key.c_str(), &pEnd, 10);
                // Only a key that is a number to its last character counts. Keys "0", "3" and "x"
                // move next to 1, then 4, then leave it, so the new item gets "4". Negative
                // numbers fail the comparison with next, and the upper limit keeps number + 1
                // within an int.
                if (pEnd != nullptr && *pEnd == L'\0' && number >= next && number < INT_MAX)
                    next = number + 1;
            }
        }
        // The container is stored beside its address, so that address cannot pass to another
        // object while it serves as the map key.
        found = m_orderedKeys
                    .insert(std::make_pair(container.Get(),
                                           std::make_pair(container, static_cast<int>(next))))
                    .first;
    }
    const int key = found->second.second;
    // The counter stops at INT_MAX instead of overflowing.
    if (found->second.second < INT_MAX)
        ++found->second.second;
    return String::FormatString(L"%d", key);
}

// The parent and type set here are what LoadAttributeContentFromElement and TypeOf read later, so
// every new attribute has to pass through before it is filled from an element or given children.
void CTblaAttributeLoader::LinkUnder(TAttribute& attribute, const TAttribute& parent,
                                     const TAttributeType& type)
{
    attribute->SetParentAttribute(parent);
    attribute->SetAttributeType(type);
    m_entityManager.Attach(attribute.Get());
}

} // namespace XmlSerialization
