#pragma once

#include <Logic/elementTemplates/elementtemplates.h>

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <qnCore/qnServices/utils/service.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <map>
#include <set>
#include <string>
#include <memory>

namespace Quenta
{
class CXmlElement;
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace Services
{

// Creates model objects from the element templates of the project configuration above one
// parent object, re-applies templates to existing objects and proposes new field names.
class CModelObjectTemplateService : public Quenta::Services::CService
{
public:
    typedef String::CSmartString<wchar_t> WString;
    typedef Logic::CElementTemplates::TParams TParams;
    typedef Quenta::Orm::COrmObjectSingleContainer TObject;

    // Creation flags handed to the element templates.
    enum {
        FlagsCreate = 13,
        FlagsCreateForceName = 29,
        FlagsCreateIfExists = 22,
        FlagsUpdate = 6,
        FlagsFromXml = 12,
    };

    CModelObjectTemplateService(TObject parent, Quenta::Orm::IOrmEntityManager& manager);
    // The parent loaded by the type name of its model class and its id.
    CModelObjectTemplateService(Quenta::Orm::IOrmEntityManager& manager, const char* typeName,
                                long id);
    ~CModelObjectTemplateService() override;
    CModelObjectTemplateService(const CModelObjectTemplateService&) = delete;
    CModelObjectTemplateService& operator=(const CModelObjectTemplateService&) = delete;

    void InitializeImplStruct(Quenta::Orm::IOrmEntityManager& manager, TObject parent);
    // The {mark} values; the map must outlive the calls that use it.
    void SetTemplateParams(const TParams* pParams);
    // Only the parent changes; configuration and templates stay.
    void SetParentObject(TObject parent);

    WString GetTemplateXml(WString element, WString useCase, WString selector,
                           bool bEmptyElementWhenMissing);
    TObject CreateObjectByTemplate(WString element, WString useCase, WString selector,
                                   WString name);
    TObject CreateObjectByTemplateForceName(WString element, WString useCase, WString selector,
                                            WString name);
    TObject CreateObjectByTemplateIfExists(WString element, WString useCase, WString selector,
                                           WString name);
    TObject CreateObjectByTemplateWithParams(WString element, WString useCase, WString selector,
                                             const TParams& attributes);
    // The template applied to the object, found by its uid; empty without a template.
    TObject UpdateObjectByTemplate(WString element, WString useCase, WString selector,
                                   TObject object);
    // The element gets the object's uid and is loaded under the parent.
    TObject UpdateObjectByTemplate(boost::shared_ptr<Quenta::CXmlElement> element, TObject object);
    TObject CreateObjectFromXmlElement(boost::shared_ptr<Quenta::CXmlElement> element);
    // The template's field name, counted up until no field of the parent entity has it.
    WString GenerateNewFieldName(WString selector);
    // The same, also kept clear of the names already taken (proposals not yet stored).
    WString GenerateNewFieldName(WString selector, const std::set<std::wstring>& taken);

private:
    struct stImplStruct;

    stImplStruct& Impl() const;

    std::unique_ptr<stImplStruct> m_pImpl;
};

} // namespace Services
