// Brings a format-1 project document of any revision up to the last format-1 revision, in place.
#pragma once

#include <Logic/xmlSerialization/projectUpdater/updaterhelpers.h>

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta
{
class CXmlElement;
class CXmlManipulator;
} // namespace Quenta

namespace XmlSerialization
{

class CTbla1ProjectUpdater
{
public:
    typedef String::CSmartString<wchar_t> WString;
    typedef boost::shared_ptr<Quenta::CXmlElement> TElement;

    CTbla1ProjectUpdater() = default;
    CTbla1ProjectUpdater(const CTbla1ProjectUpdater&) = delete;
    CTbla1ProjectUpdater& operator=(const CTbla1ProjectUpdater&) = delete;

    // Runs every revision step whose number is greater than the version, in revision order.
    void UpdateTblaProject(Quenta::CXmlManipulator& document, int version);

    void NameForeignKeys(Quenta::CXmlManipulator& document);               // 291
    void RemoveImportOrigin(Quenta::CXmlManipulator& document);            // 292
    void MoveForeignKeyAliases(Quenta::CXmlManipulator& document);         // 405
    void GroupForeignKeySideProperties(Quenta::CXmlManipulator& document); // 409
    void ConvertTableInheritance(Quenta::CXmlManipulator& document);       // 414
    void GroupTableOptions(Quenta::CXmlManipulator& document);             // 451

    void ConvertLinkToProperty(const TElement& link);
    void MoveIntoSideGroup(const TElement& properties, const TElement& property,
                           const wchar_t* group, const wchar_t* newName);

private:
    UpdaterHelpers::CDetachedNodes m_removed;
};

} // namespace XmlSerialization
