// A project file opened from disk: the preloader (with the module files it names) and the
// project loader over the model database.
#include "fuzzsupport.h"

#include <Logic/configurationTolvi/applicationcontext.h>
#include <Logic/xmlSerialization/projectLoader/projectloader.h>
#include <Logic/xmlSerialization/projectLoader/projectpreloader.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{

// Holds what outlives a single input: the Qt application, the in-memory model database with one
// framework pair and its configuration, and the path of the project file. Members are built in
// declaration order, and QCoreApplication keeps references to argc and argv, so these must stay
// declared above it and live as long as it does.
struct stFuzzModel {
    stFuzzModel()
        : argc(1), application(argc, argv), context(Logic::ApplicationContextInMemoryModel, nullptr)
    {
        Quenta::Orm::IOrmEntityManager& manager = context.GetEntityManager();
        mvc.CreateIfEmpty()->SetName(String::CSmartString<wchar_t>(L"symfony"));
        orm.CreateIfEmpty()->SetName(String::CSmartString<wchar_t>(L"doctrine"));
        cfg.CreateIfEmpty()->SetMvc(mvc);
        cfg->SetOrm(orm);
        manager.Attach(mvc.Get());
        manager.Attach(orm.Get());
        manager.Attach(cfg.Get());
        manager.Flush();
        // A private folder: the file name is no guess for anyone else.
        const char* base = std::getenv("TMPDIR");
        // mkdtemp overwrites the six X's in place, so the string must be writable and afterwards
        // holds the real folder name, as in /tmp/tolvi-fuzz-a1B2c3 when TMPDIR is unset.
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/tolvi-fuzz-XXXXXX";
        if (mkdtemp(&pattern[0]) == nullptr)
            TolviFuzz::Fail("no private folder");
        file = pattern + "/fuzz.tabula2";
    }
    int argc;
    char name[6] = "fuzz";
    char* argv[2] = {name, nullptr};
    QCoreApplication application;
    Logic::CApplicationContext context;
    OrmModel::TSingle<OrmModel::CMvcFramework> mvc;
    OrmModel::TSingle<OrmModel::COrmFramework> orm;
    OrmModel::TSingle<OrmModel::CProjectCfg> cfg;
    std::string file;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and never deleted, so later inputs meet the same database,
    // configuration and file path.
    static stFuzzModel* model = new stFuzzModel;
    Quenta::Orm::IOrmEntityManager& manager = model->context.GetEntityManager();
    // Mode "wb" truncates, so a short input keeps no tail of a longer one before it. The close
    // must precede the preload, which opens the file by its path and would miss bytes still
    // buffered.
    FILE* out = std::fopen(model->file.c_str(), "wb");
    if (out == nullptr)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    try {
        XmlSerialization::CProjectPreloader preloader;
        preloader.PreloadProject(Quenta::CFilePath(String::ConvertToWide(model->file.c_str())),
                                 true);
        XmlSerialization::CProjectLoader loader(manager, 0);
        loader.CreateAndLoadProject(preloader, model->cfg, true);
    } catch (const std::exception&) {
        // A refused file leaves its objects queued; the next input starts from an empty queue.
        try {
            // Guarded by its own try because an exception leaving this handler would end the
            // process.
            manager.ClearQueue();
        } catch (const std::exception&) {
        }
    }
    return 0;
}
