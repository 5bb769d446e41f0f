// Format-1 regions, comments and tables name their region; format 2 nests them.
#include <Logic/xmlSerialization/projectUpdater/tbla1to2projectupdater.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <map>
#include <string>

namespace XmlSerialization
{

namespace
{

typedef Quenta::CXmlElement::ElementList TElementList;

// Messages with a single placeholder leave the second argument null.
[[noreturn]] void ThrowIntegrityError(const wchar_t* format, const wchar_t* first,
                                      const wchar_t* second = nullptr)
{
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(format, first, second));
}

// Text keys: a null name reads "(NULL)" like any other text, as the format-1 reader did.
std::wstring RegionKey(const String::CSmartString<wchar_t>& owner,
                       const String::CSmartString<wchar_t>& name)
{
    // The owner keeps equal region names of different modules apart: region "Main" of module
    // "Shop" gets the key "Shop#Main". A region outside any module gets "(NULL)#Main".
    return std::wstring(owner.c_str()) + L"#" + name.c_str();
}

// An XPath that starts with "//" searches from the document root whatever element it is called on,
// so passing a module does not limit the result to that module.
boost::shared_ptr<TElementList> Everywhere(const CTbla1to2ProjectUpdater::TElement& from,
                                           const wchar_t* xpath)
{
    boost::shared_ptr<TElementList> elements = from->SelectElements(xpath);
    return elements ? elements : boost::shared_ptr<TElementList>(new TElementList());
}

} // namespace

// Climbs from the parent upwards and takes the nearest module, so the element itself is not
// considered. The result is a null string when no module encloses it.
CTbla1to2ProjectUpdater::WString
CTbla1to2ProjectUpdater::GetOwnerModuleName(const TElement& element)
{
    for (TElement parent = element->GetParentElement(); parent;
         parent = parent->GetParentElement()) {
        if (parent->GetName() == L"module")
            return parent->GetAttribute(L"name");
    }
    return WString(static_cast<const wchar_t*>(nullptr));
}

void CTbla1to2ProjectUpdater::RenameVisualAttributesOnce(const TElement& element)
{
    // The set holds node addresses, which stay the same when a later query returns another wrapper
    // for the same node. insert reports true just for the first visit.
    if (m_renamed.insert(element->GetXmlNode()).second)
        RenameVisualAttributes(element);
}

// Regions are gathered first because comments and entities are then looked up among them. The map
// is rebuilt on each call, and a repeated pass still works: a nested region comes after its parent
// in document order, so the parent is found again.
void CTbla1to2ProjectUpdater::MigrateRegionsAndCommentsAndEntities(const TElement& module)
{
    std::map<std::wstring, TElement> regions;

    boost::shared_ptr<TElementList> regionElements = Everywhere(module, L"//region");
    for (const TElement& region : *regionElements) {
        if (UpdaterHelpers::IsInsideVisualData(region))
            continue;
        RenameVisualAttributesOnce(region);
        const WString name = region->GetAttribute(L"name");
        const WString parentName = region->GetAttribute(L"region");
        const WString owner = GetOwnerModuleName(region);
        if (!parentName.IsNull()) {
            const auto found = regions.find(RegionKey(owner, parentName));
            // A parent must precede its child in the document, because the map holds just the
            // regions already visited. A failed move is reported with the same message.
            if (found == regions.end() || !UpdaterHelpers::MoveElement(region, found->second))
                ThrowIntegrityError(
                    L"TBLA1 project integrity error. Can't find parent [%ts] before child [%ts]",
                    parentName.c_str(), name.c_str());
        }
        // Of two regions with the same owner and name, the later one replaces the earlier, so
        // comments and entities go to the last.
        regions[RegionKey(owner, name)] = region;
    }

    boost::shared_ptr<TElementList> comments = Everywhere(module, L"//comment");
    for (const TElement& comment : *comments) {
        if (UpdaterHelpers::IsInsideVisualData(comment))
            continue;
        RenameVisualAttributesOnce(comment);
        const WString owner = GetOwnerModuleName(comment);
        const WString regionName = comment->GetAttribute(L"region");
        // A comment that names no region stays where it is, with its attributes already renamed.
        if (regionName.IsNull())
            continue;
        const auto found = regions.find(RegionKey(owner, regionName));
        if (found == regions.end() || !UpdaterHelpers::MoveElement(comment, found->second))
            ThrowIntegrityError(
                L"TBLA1 project integrity error. Can't find region [%ts] when loading comment",
                regionName.c_str());
    }

    boost::shared_ptr<TElementList> entities = Everywhere(module, L"//entity");
    for (const TElement& entity : *entities) {
        const WString name = entity->GetAttribute(L"name");
        const WString regionName = entity->GetAttribute(L"region");
        const WString owner = GetOwnerModuleName(entity);
        if (regionName.IsNull())
            continue;
        // Removed so that the pass for the next module, which covers the whole document again,
        // does not add a second entity-ref for this entity.
        entity->RemoveAttribute(L"region");
        const auto found = regions.find(RegionKey(owner, regionName));
        if (found == regions.end())
            ThrowIntegrityError(
                L"TBLA1 project integrity error. Can't find region [%ts] when loading entity[%ts]",
                regionName.c_str(), name.c_str());
        // The entity itself is not moved. Entity "User" with region "Main" stays in its place, and
        // that region gains an entity-ref named "User".
        found->second->AddChildElement(L"entity-ref")->SetAttribute(L"name", name.c_str());
    }
}

} // namespace XmlSerialization
