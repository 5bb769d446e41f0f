#pragma once

#include <OrmModel/projectConfiguration/basetemplaterepository.h>

#include <qnCore/qnString/smartstring.h>

namespace OrmModel
{

class CProjectCfg;
class CTemplate;

// The repository of CTemplate.
class CTemplateRepository : public BaseObjects::CTemplateBaseRepository
{
public:
    CTemplateRepository() = default;
    ~CTemplateRepository() override = default;
    // The template of that key in the configuration, created and attached when there is none
    // (its content stays null); never empty.
    TSingle<CTemplate> GetOrCreate(TSingle<CProjectCfg> projectCfg,
                                   String::CSmartString<wchar_t> element,
                                   String::CSmartString<wchar_t> useCase,
                                   String::CSmartString<wchar_t> selector);
    // The content of that template; the null text when there is none, and nothing is queued.
    String::CSmartString<wchar_t> GetContent(TSingle<CProjectCfg> projectCfg,
                                             String::CSmartString<wchar_t> element,
                                             String::CSmartString<wchar_t> useCase,
                                             String::CSmartString<wchar_t> selector);
};

} // namespace OrmModel
