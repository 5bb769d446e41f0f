/*
 * Runs numbered update steps on a format-2 document, skipping those its version already covers.
 * The first step makes sure each element has a uuid, and the second moves visual attributes into
 * separate records that carry the uuid of the element they came from. The second therefore relies
 * on the first. A document at 648 goes through both, one at 649 through the second alone.
 */
#include <Logic/xmlSerialization/projectUpdater/tbla2projectupdater.h>

#include <Logic/xmlSerialization/projectUpdater/updaterhelpers.h>

#include <qnCore/qnCommon/guid.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace XmlSerialization
{

namespace
{

typedef Quenta::CXmlManipulator::ElementList TElementList;

// The visual attribute names, in the order they are taken from each element.
const wchar_t* const kVisualAttributes[] = {
    L"txt-color",
    L"bk-color",
    L"size-x",
    L"size-x2",
    L"size-y",
    L"size-y2",
    L"position-x",
    L"position-y",
    L"center-position-x",
    L"center-position-y",
    L"caption1-position-x",
    L"caption2-position-x",
    L"caption1-position-y",
    L"caption2-position-y",
    L"splitted",
};

// Raise this with the step table. If it stayed at 650 while the table held steps 651 and 652, a
// document at 651 would return before reaching step 652.
const int kLastVersion = 650;

} // namespace

void CTbla2ProjectUpdater::UpdateTblaProject(Quenta::CXmlManipulator& document, int version)
{
    typedef void (CTbla2ProjectUpdater::*TStep)(Quenta::CXmlManipulator&);
    // Steps run in table order, not sorted by number, so entries must be kept ascending.
    static const struct {
        int number;
        TStep step;
    } kSteps[] = {
        {649, &CTbla2ProjectUpdater::AssignUuids},
        {650, &CTbla2ProjectUpdater::MoveVisualAttributesToVisualData},
    };
    if (version > kLastVersion)
        return;
    UpdaterHelpers::TraceStatus(QN_LOCATION_INFO(), L"Updating Tabula 2.0 project");
    for (const auto& entry : kSteps) {
        if (entry.number <= version)
            continue;
        UpdaterHelpers::TraceStatusNumber(
            QN_LOCATION_INFO(), L"Updating Tabula 2.0 project to version %d", entry.number);
        (this->*entry.step)(document);
    }
}

void CTbla2ProjectUpdater::AssignUuids(Quenta::CXmlManipulator& document)
{
    boost::shared_ptr<TElementList> elements = document.SelectElements(L"//*");
    if (!elements)
        return;
    for (const TElement& element : *elements)
        GetOrCreateUuid(element);
}

// Tests for presence alone, so an existing uuid is kept whatever its value, and running the step
// again changes nothing.
CTbla2ProjectUpdater::WString CTbla2ProjectUpdater::GetOrCreateUuid(const TElement& element)
{
    if (!element->HasAttribute(L"uuid"))
        element->SetAttribute(L"uuid", Quenta::CreateGuidString().c_str());
    return element->GetAttribute(L"uuid");
}

void CTbla2ProjectUpdater::MoveVisualAttributesToVisualData(Quenta::CXmlManipulator& document)
{
    const TElement root = document.GetRootElement();
    if (!root)
        return;
    // The reader reads only the first "visual-data": values go there, and what it already
    // holds stays as it is.
    TElement visualData = root->GetFirstChildElement(L"visual-data");
    if (!visualData)
        visualData = root->AddChildElement(L"visual-data");
    boost::shared_ptr<TElementList> elements = document.SelectElements(L"//*");
    if (!elements)
        return;
    for (const TElement& element : *elements) {
        // The selection also returns "visual-data" and its contents. Without this test the values
        // of existing records would be moved into further records.
        if (UpdaterHelpers::IsSameOrAncestor(visualData, element))
            continue;
        MoveElementVisualAttributes(element, visualData);
    }
}

// The record returned by one call is passed to the next, so all visual attributes of an element
// share it. An entity with size-x and size-y gets one record holding both, and an element with no
// visual attributes gets none.
void CTbla2ProjectUpdater::MoveElementVisualAttributes(const TElement& element,
                                                       const TElement& visualData)
{
    TElement target;
    for (const wchar_t* name : kVisualAttributes)
        target = MoveVisualAttribute(name, element, visualData, target);
}

CTbla2ProjectUpdater::TElement CTbla2ProjectUpdater::MoveVisualAttribute(const wchar_t* name,
                                                                         const TElement& element,
                                                                         const TElement& visualData,
                                                                         TElement target)
{
    if (!element->HasAttribute(name))
        return target;
    // Created at the first attribute found. If creation fails, the method returns before the
    // removal below, so the value stays on the element and the next attribute tries again.
    if (!target) {
        target = visualData->AddChildElement(element->GetName().c_str());
        // A prefixed name whose namespace is not in scope there gets no record.
        if (!target)
            return target;
        // The uuid is the link from the record back to its element, since the record's name alone
        // is shared by all elements of that kind.
        target->SetAttribute(L"uuid", element->GetAttribute(L"uuid").c_str());
    }
    target->SetAttribute(name, element->GetAttribute(name).c_str());
    // Removed only after its value has been copied to the record.
    element->RemoveAttribute(name);
    return target;
}

} // namespace XmlSerialization
