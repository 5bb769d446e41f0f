// Shared by the fuzz targets of the import road: the built archive, a model database with the
// frameworks, the global configuration and a project configuration for each framework pair, and
// the console's import of a source folder that the target fills into a new project on them.
#pragma once

#include "fuzzapplication.h"
#include "fuzzfiles.h"

#include <Controllers/ProjectSession/newprojectsessioncontroller.h>

#include <Services/ProjectSession/projectconfigurationservice.h>
#include <Services/ProjectSession/projectcreatorparams.h>
#include <Services/ProjectSession/projectsessionservice.h>

#include <Logic/configurationTolvi/applicationcontext.h>
#include <Logic/tblaProjectSession/tblaprojectsession.h>
#include <Logic/xmlSerialization/configurationLocators/gfsconfigurationlocator.h>

#include <OrmModel/projectConfiguration/projectcfg.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnGfs/gfscryptosettings.h>
#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <sanitizer/lsan_interface.h>

namespace TolviFuzz {

class CImportRoad
{
public:
    CImportRoad()
    {
        m_settings.AddStorage(new Quenta::CSettingsStorageMemory, true, false, false);
        Quenta::CGfsCryptoSettings::ConfigureTransformation(m_aes, &m_settings);
        m_pLoader = std::make_unique<Quenta::CGfsLoader>(&m_aes);
        if (!m_pLoader->LoadFromGfs(String::ConvertToWide(TOLVI_FUZZ_ARCHIVE).c_str()))
            Fail("no archive at " TOLVI_FUZZ_ARCHIVE);
        NewDatabase();
    }

    // Imports the folder into a new project as the console does, but on the pair's project
    // configuration loaded once (the console loads it for each project: nine tenths of an
    // input's time); false when the import failed (a refused source).
    bool Import(const std::string& folder, const wchar_t* orm, const wchar_t* mvc)
    {
        // Every project of an input stays in the database: a new one now and then bounds it.
        if (++m_nRuns % 64 == 0)
            NewDatabase();
        Quenta::Orm::IOrmEntityManager& manager = m_pContext->GetEntityManager();
        bool bImported = false;
        try {
            const Quenta::CFilePath directory(
                String::CSmartString<wchar_t>(Quenta::PathEncoding::FromUtf8(folder).c_str()));
            Services::CNewProjectSessionController controller(manager);
            controller.SetArchiveLoader(m_pLoader.get());
            controller.CheckImportArguments(orm, mvc, directory);
            XmlSerialization::CGfsConfigurationLocator locator(*m_pLoader);
            locator.SetProjectPath(directory);
            Quenta::CFilePath normalized(directory);
            normalized.NormalizePath();
            normalized.RemoveTrailingSeparator();
            Services::stProjectCreatorParams params;
            params.strProjectName = normalized.GetFileName().GetPath();
            params.pathProjectDirectory = directory;
            params.bAssignFileName = true;
            boost::shared_ptr<Logic::CTblaProjectSession> pSession =
                Services::CProjectSessionService().CreateNewProjectSessionWithoutTemplates(
                    locator, ProjectConfiguration(locator, orm, mvc), m_pLoader.get(), &params);
            controller.ImportDirectoryIntoSession(pSession, directory);
            bImported = true;
        } catch (const std::exception&) {
        }
        try {
            manager.ClearQueue();
        } catch (const std::exception&) {
        }
        return bImported;
    }

private:
    typedef std::pair<std::wstring, std::wstring> TPair;

    void NewDatabase()
    {
        m_configurations.clear();
        m_pContext.reset();
        m_pContext = std::make_unique<Logic::CApplicationContext>(
            Logic::ApplicationContextInMemoryModel, nullptr);
        Quenta::Orm::IOrmEntityManager& manager = m_pContext->GetEntityManager();
        XmlSerialization::CGfsConfigurationLocator locator(*m_pLoader);
        Services::CProjectConfigurationService service;
        service.CreateBuiltInFrameworks(manager);
        service.LoadGlobalConfiguration(manager, locator);
        manager.Flush();
    }

    // The pair's project configuration, loaded at its first use in this database.
    OrmModel::TSingle<OrmModel::CProjectCfg>
    ProjectConfiguration(XmlSerialization::IConfigurationLocator& locator, const wchar_t* orm,
                         const wchar_t* mvc)
    {
        const TPair key(orm != nullptr ? orm : L"", mvc != nullptr ? mvc : L"");
        auto found = m_configurations.find(key);
        if (found == m_configurations.end()) {
            Quenta::Orm::IOrmEntityManager& manager = m_pContext->GetEntityManager();
            OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg =
                Services::CProjectConfigurationService().LoadAndCreateProjectConfiguration(
                    manager, locator, orm, mvc);
            manager.Flush();
            found = m_configurations.emplace(key, projectCfg).first;
        }
        return found->second;
    }

    stApplication m_application;
    Quenta::CSettings m_settings;
    Quenta::CGfsEncoderDecoredCryptoppAES m_aes;
    std::unique_ptr<Quenta::CGfsLoader> m_pLoader;
    std::unique_ptr<Logic::CApplicationContext> m_pContext;
    std::map<TPair, OrmModel::TSingle<OrmModel::CProjectCfg>> m_configurations;
    long m_nRuns = 0;
};

// The road of the process, made before the first input and run once over an empty folder for
// each framework pair, so that no input's time holds the archive's load, the database, the
// pair's configuration and the scripts' first run. Its allocations are no input's leaks: the
// script engine's process-wide locks, made on its first use, stay unreachable for good.
inline CImportRoad& Road(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs = {})
{
    static CImportRoad* road = [pairs] {
        __lsan::ScopedDisabler unchecked;
        CImportRoad* made = new CImportRoad;
        for (const auto& [orm, mvc] : pairs)
            made->Import(FreshFolder("warm-up"), orm, mvc);
        return made;
    }();
    return *road;
}

} // namespace TolviFuzz
