// Shared by the fuzz targets of the import road: the built archive, a model database with the
// frameworks and the global configuration, and the console's import of a source folder that the
// target fills.
#pragma once

#include "fuzzapplication.h"
#include "fuzzfiles.h"

#include <Controllers/ProjectSession/newprojectsessioncontroller.h>

#include <Services/ProjectSession/projectconfigurationservice.h>

#include <Logic/configurationTolvi/applicationcontext.h>
#include <Logic/tblaProjectSession/tblaprojectsession.h>
#include <Logic/xmlSerialization/configurationLocators/gfsconfigurationlocator.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnGfs/gfscryptosettings.h>
#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>

#include <memory>
#include <string>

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

    // Imports the folder as the console does; false when the import failed (a refused source).
    bool Import(const std::string& folder, const wchar_t* orm, const wchar_t* mvc)
    {
        // Every project of an input stays in the database: a new one now and then bounds it.
        if (++m_nRuns % 64 == 0)
            NewDatabase();
        Quenta::Orm::IOrmEntityManager& manager = m_pContext->GetEntityManager();
        bool bImported = false;
        try {
            Services::CNewProjectSessionController controller(manager);
            controller.SetArchiveLoader(m_pLoader.get());
            const Quenta::CFilePath directory(
                String::CSmartString<wchar_t>(Quenta::PathEncoding::FromUtf8(folder).c_str()));
            boost::shared_ptr<Logic::CTblaProjectSession> pSession =
                controller.ImportProjectFromDirectory(orm, mvc, directory);
            bImported = pSession != nullptr;
        } catch (const std::exception&) {
        }
        try {
            manager.ClearQueue();
        } catch (const std::exception&) {
        }
        return bImported;
    }

private:
    void NewDatabase()
    {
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

    stApplication m_application;
    Quenta::CSettings m_settings;
    Quenta::CGfsEncoderDecoredCryptoppAES m_aes;
    std::unique_ptr<Quenta::CGfsLoader> m_pLoader;
    std::unique_ptr<Logic::CApplicationContext> m_pContext;
    long m_nRuns = 0;
};

// The road of the process, made and run once over an empty folder before the first input, so
// that no input's time holds the archive's load, the database and the scripts' first run.
inline CImportRoad& Road(const wchar_t* orm, const wchar_t* mvc)
{
    static CImportRoad* road = [orm, mvc] {
        CImportRoad* made = new CImportRoad;
        made->Import(FreshFolder("warm-up"), orm, mvc);
        return made;
    }();
    return *road;
}

} // namespace TolviFuzz
