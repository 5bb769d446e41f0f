/*
 * Reads a template's XML from the repository, fills in its marks, and then either queries the
 * result or loads it as a model object. GetTemplateXml is the common path: ReadContent fetches the
 * text, a default stands in for a null one, and ReplaceMarksByParams runs last. The XPath and
 * object-creating calls pass an empty default, so a missing template reaches them as empty text
 * instead of an exception. Object creation edits the root element and hands it to a loader made by
 * the registered factory.
 */
#include <Logic/elementTemplates/elementtemplates.h>

#include <Logic/elementTemplates/ielementobjectloader.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectConfiguration/repositorytemplate.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/repository/iormobjectrepositorymap.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/Utils/stringutils.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <string>

namespace Logic
{

namespace
{

typedef CElementTemplates::WString WString;

// Built from a null pointer, so that IsNull tells this text from the empty one.
const WString& NullText()
{
    static const WString text(static_cast<const wchar_t*>(nullptr));
    return text;
}

// An unknown code throws instead of passing the value through. The caller skips this function for
// a null value or an empty code, so neither is checked here.
WString ConvertMarkValue(const WString& value, const std::wstring& conversion)
{
    if (conversion == L"CFU")
        return String::ConvertSeparatedToCamelCase(value.c_str(), L'_', false);
    if (conversion == L"CFL")
        return String::ConvertSeparatedToCamelCase(value.c_str(), L'_', true);
    if (conversion == L"UL")
        return String::ConvertCamelCaseToSeparated(value.c_str(), L'_', true);
    QN_THROW(Quenta::exception(true)
             << Quenta::MakeErrorMessage(L"Unknown convert mark type [%ts]", conversion.c_str()));
}

} // namespace

// The manager is kept by address and has to outlive this object.
CElementTemplates::CElementTemplates(Quenta::Orm::IOrmEntityManager& manager,
                                     OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg)
    : m_pManager(&manager), m_projectCfg(projectCfg), m_pMarkParams(nullptr)
{
}

CElementTemplates::~CElementTemplates() = default;

WString CElementTemplates::ReadContent(const WString& element, const WString& useCase,
                                       const WString& selector)
{
    // Tested before the fetch, so that a manager without repositories is reported by this message.
    if (m_pManager->GetRepositoryMap() == nullptr) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"Repository is NULL"));
    }
    OrmModel::CTemplateRepository& repository =
        OrmModel::FetchRepository<OrmModel::CTemplateRepository>(*m_pManager);
    return repository.GetContent(m_projectCfg, element, useCase, selector);
}

WString CElementTemplates::GetTemplateXml(WString element, WString useCase, WString selector,
                                          WString defaultXml)
{
    WString xml = ReadContent(element, useCase, selector);
    // Only null means "no template". A stored template with empty content is returned empty and
    // does not take the default.
    if (xml.IsNull()) {
        if (defaultXml.IsNull()) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Unknown template type %ts/%ts/%ts", element.c_str(), useCase.c_str(),
                         selector.c_str()));
        }
        xml = defaultXml;
    }
    // The default goes through here too, so braces in it count as marks once parameters are set.
    return ReplaceMarksByParams(xml);
}

bool CElementTemplates::HasTemplate(WString element, WString useCase, WString selector)
{
    // Looks at the raw content, so the call works before the mark parameters are set and does not
    // fail on an unknown mark.
    return !ReadContent(element, useCase, selector).IsNullOrEmpty();
}

WString CElementTemplates::GetTemplateValueByXPath(WString element, WString useCase,
                                                   WString selector, WString xpath)
{
    // The empty default keeps a missing template from throwing; an unknown or unclosed mark still
    // does.
    const WString xml = GetTemplateXml(element, useCase, selector, WString(L""));
    if (xml.IsNullOrEmpty())
        return NullText();
    Quenta::CXmlManipulator document;
    document.LoadFromString(xml);
    boost::shared_ptr<Quenta::CXmlElement> root = document.GetRootElement();
    if (!root)
        return NullText();
    return root->GetValueByXPath(xpath.c_str());
}

WString CElementTemplates::GenerateObjectNameByTemplate(WString element, WString useCase,
                                                        WString selector)
{
    // A template without the attribute and one with an empty name both end in the translated text
    // below.
    const WString name = GetTemplateValueByXPath(element, useCase, selector, WString(L"@name"));
    if (name.IsNullOrEmpty())
        return Quenta::CTranslations::Instance().Translate("Logic::CElementTemplates", L"Unnamed");
    return name;
}

Quenta::Orm::COrmObjectSingleContainer
CElementTemplates::CreateObjectFromTemplate(WString element, WString useCase, WString selector,
                                            Quenta::Orm::COrmObjectSingleContainer parent,
                                            WString name, int flags, const TParams& params)
{
    WString xml = GetTemplateXml(element, useCase, selector, WString(L""));
    if (xml.IsNullOrEmpty()) {
        // The caller gets an empty container here and has to test for it before use.
        if ((flags & SkipMissing) != 0)
            return Quenta::Orm::COrmObjectSingleContainer();
        if ((flags & CreateBareElement) == 0) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Missing template [%ts/%ts/%ts]. Can't create required element",
                         element.c_str(), useCase.c_str(), selector.c_str()));
        }
        // For the element "Task" this gives "<Task/>", which then takes the parameters and the
        // name like a stored template.
        xml = String::FormatString(L"<%ts/>", element.c_str());
    }
    // The document holds the element for the whole load.
    Quenta::CXmlManipulator document;
    document.LoadFromString(xml);
    boost::shared_ptr<Quenta::CXmlElement> root = document.GetRootElement();
    // Written after the marks were replaced, so braces in a value stay as they are.
    for (const auto& [key, value] : params)
        root->SetAttribute(key.c_str(), value.c_str());
    // Comes after the parameters, so a "name" among them counts as present. With "A" in the
    // parameters and "B" as the argument, flags 0 keep "A" and OverwriteName gives "B".
    if (!name.IsNullOrEmpty() && ((flags & OverwriteName) != 0 || !root->HasAttribute(L"name")))
        root->SetAttribute(L"name", name.c_str());
    return CreateObjectFromXml(root, parent, flags);
}

Quenta::Orm::COrmObjectSingleContainer
CElementTemplates::CreateObjectFromXml(boost::shared_ptr<Quenta::CXmlElement> element,
                                       Quenta::Orm::COrmObjectSingleContainer parent, int flags)
{
    // The loader lives for this one call. Flags 12 (4 + 8) set both the create-new switch here and
    // the flush switch below; the other bits have no effect at this point.
    std::unique_ptr<IElementObjectLoader> loader =
        IElementObjectLoader::Create(*m_pManager, (flags & CreateNewObjects) != 0);
    return loader->LoadObjectByType(element, parent, (flags & FlushAfterLoad) != 0);
}

// One pass from left to right. Inserted values are not scanned again, so a value that contains
// "{x}" is not expanded.
WString CElementTemplates::ReplaceMarksByParams(WString text) const
{
    // A null map leaves the marks alone, while an empty map makes the first mark fail as unknown.
    if (m_pMarkParams == nullptr)
        return text;
    const std::wstring source = String::ConvertToStdWString(text);
    std::wstring output;
    std::size_t position = 0;
    while (true) {
        const std::size_t open = source.find(L'{', position);
        if (open == std::wstring::npos) {
            output.append(source, position, std::wstring::npos);
            break;
        }
        output.append(source, position, open - position);
        // The first closing brace ends the mark, so marks do not nest: "{a{b}" gives the mark
        // "a{b".
        const std::size_t close = source.find(L'}', open);
        if (close == std::wstring::npos) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Template integrity error, can't find end mark '}' from position: %d "
                         L"in template [%ts]",
                         static_cast<int>(open), text.c_str()));
        }
        // For "a{b#UL}c" open is 1 and close is 6, so the mark is the 4 characters "b#UL" and the
        // scan goes on at 7.
        const std::wstring mark = source.substr(open + 1, close - open - 1);
        position = close + 1;
        std::wstring markName = mark;
        std::wstring conversion;
        const std::size_t hash = mark.find(L'#');
        // The first '#' splits the mark. "{b#}" has an empty conversion and takes the value
        // unchanged.
        if (hash != std::wstring::npos) {
            markName = mark.substr(0, hash);
            conversion = mark.substr(hash + 1);
        }
        const auto found = m_pMarkParams->find(WString(markName.c_str()));
        if (found == m_pMarkParams->end()) {
            QN_THROW(Quenta::exception(true)
                     << Quenta::MakeErrorMessage(L"Unknown mark name [%ts]", markName.c_str()));
        }
        WString value = found->second;
        // Conversion comes before escaping, so it works on the plain text and not on entities.
        if (!value.IsNull() && !conversion.empty())
            value = ConvertMarkValue(value, conversion);
        // A value is data: escaped, it cannot end an attribute or open an element.
        for (int i = 0; i < value.GetLength(); ++i) {
            // Parameters must hold plain text: a value already written as "&amp;" would come out
            // as "&amp;amp;".
            const wchar_t ch = value.c_str()[i];
            switch (ch) {
            case L'&': output += L"&amp;"; break;
            case L'<': output += L"&lt;"; break;
            case L'>': output += L"&gt;"; break;
            case L'"': output += L"&quot;"; break;
            case L'\'': output += L"&apos;"; break;
            default: output += ch;
            }
        }
    }
    return WString(output.c_str(), static_cast<int>(output.size()));
}

} // namespace Logic
