/*
 * Finds templates by configuration, element, use case and selector together. GetOrCreate attaches
 * a new template when that combination is missing, while GetContent only reads and leaves the
 * entity manager without a new entry.
 */
#include <OrmModel/projectConfiguration/repositorytemplate.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectConfiguration/template.h>

#include <qnOrm/interfaces/iormentitymanager.h>

namespace OrmModel
{

typedef String::CSmartString<wchar_t> WString;

TSingle<CTemplate> CTemplateRepository::GetOrCreate(TSingle<CProjectCfg> projectCfg,
                                                    WString element, WString useCase,
                                                    WString selector)
{
    TSingle<CTemplate> found =
        GetByElementAndUseCaseAndSelectorAndProjectCfg(projectCfg, element, useCase, selector);
    if (!found) {
        found.CreateIfEmpty();
        // These four values are the ones the lookup compares, so each must be set for the template
        // to be found again. Content is left to the caller, and nothing is flushed here.
        found->SetElement(element);
        found->SetUseCase(useCase);
        found->SetSelector(selector);
        found->SetProjectCfg(projectCfg);
        GetEntityManager().Attach(found.Get());
    }
    return found;
}

WString CTemplateRepository::GetContent(TSingle<CProjectCfg> projectCfg, WString element,
                                        WString useCase, WString selector)
{
    TSingle<CTemplate> found =
        GetByElementAndUseCaseAndSelectorAndProjectCfg(projectCfg, element, useCase, selector);
    // A missing template reads as a new one that nobody attaches: the null text.
    return found ? found->GetContent() : WString(static_cast<const wchar_t*>(nullptr));
}

} // namespace OrmModel
