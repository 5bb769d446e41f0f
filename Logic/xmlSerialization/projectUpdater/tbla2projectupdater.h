// Brings a format-2 project document of an older revision up to date, in place: uuids on every
// element (649), visual values in one "visual-data" element (650).
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta
{
class CXmlElement;
class CXmlManipulator;
} // namespace Quenta

namespace XmlSerialization
{

class CTbla2ProjectUpdater
{
public:
    typedef String::CSmartString<wchar_t> WString;
    typedef boost::shared_ptr<Quenta::CXmlElement> TElement;

    CTbla2ProjectUpdater() = default;

    void UpdateTblaProject(Quenta::CXmlManipulator& document, int version);

    void AssignUuids(Quenta::CXmlManipulator& document);
    static WString GetOrCreateUuid(const TElement& element);
    void MoveVisualAttributesToVisualData(Quenta::CXmlManipulator& document);
    static void MoveElementVisualAttributes(const TElement& element, const TElement& visualData);
    static TElement MoveVisualAttribute(const wchar_t* name, const TElement& element,
                                        const TElement& visualData, TElement target);
};

} // namespace XmlSerialization
