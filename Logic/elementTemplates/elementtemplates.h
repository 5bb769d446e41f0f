#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <map>

namespace Quenta
{
class CXmlElement;
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{
class CProjectCfg;
} // namespace OrmModel

namespace Logic
{

// The element templates of a project configuration: project-file XML stored under (element,
// use case, selector), with marks replaced, turned into model objects through the project
// loader, and the default name of a new object.
class CElementTemplates
{
public:
    typedef String::CSmartString<wchar_t> WString;
    typedef std::map<WString, WString> TParams;

    // Bits of the creation flags.
    enum {
        // No template: read the bare element "<element/>".
        CreateBareElement = 1,
        // No template: create nothing (wins over CreateBareElement).
        SkipMissing = 2,
        // The loader flushes after reading the element.
        FlushAfterLoad = 4,
        // The loader always creates new objects with unique names.
        CreateNewObjects = 8,
        // The given name replaces a "name" the template already has.
        OverwriteName = 16,
    };

    CElementTemplates(Quenta::Orm::IOrmEntityManager& manager,
                      OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg);
    ~CElementTemplates();
    CElementTemplates(const CElementTemplates&) = delete;
    CElementTemplates& operator=(const CElementTemplates&) = delete;

    // Values of the "{name}" and "{name#CONV}" marks; not owned, null for none (then marks
    // stay in the text as they are).
    void SetMarkParams(const TParams* pParams) { m_pMarkParams = pParams; }
    const TParams* GetMarkParams() const { return m_pMarkParams; }

    // The template's XML with its marks replaced; the default when there is no template (a
    // null default then fails).
    WString GetTemplateXml(WString element, WString useCase, WString selector, WString defaultXml);
    // A template with non-empty content exists.
    bool HasTemplate(WString element, WString useCase, WString selector);
    // The XPath's value from the template's root element; the null text without a template.
    WString GetTemplateValueByXPath(WString element, WString useCase, WString selector,
                                    WString xpath);
    // The template's "name", else the translated "Unnamed".
    WString GenerateObjectNameByTemplate(WString element, WString useCase, WString selector);
    // The object the template's element gives under the parent, the parameters written as
    // attributes of its root element; empty with SkipMissing and no template.
    Quenta::Orm::COrmObjectSingleContainer
    CreateObjectFromTemplate(WString element, WString useCase, WString selector,
                             Quenta::Orm::COrmObjectSingleContainer parent, WString name, int flags,
                             const TParams& params);
    Quenta::Orm::COrmObjectSingleContainer
    CreateObjectFromXml(boost::shared_ptr<Quenta::CXmlElement> element,
                        Quenta::Orm::COrmObjectSingleContainer parent, int flags);
    WString ReplaceMarksByParams(WString text) const;

private:
    WString ReadContent(const WString& element, const WString& useCase, const WString& selector);

    Quenta::Orm::IOrmEntityManager* m_pManager;
    OrmModel::TSingle<OrmModel::CProjectCfg> m_projectCfg;
    const TParams* m_pMarkParams;
};

} // namespace Logic
