// A configuration file of the user's "Configurations" folder: the framework catalogue loader over
// the model database, then the attribute types of its sections.
#include "fuzzsupport.h"

#include <Logic/configurationTolvi/applicationcontext.h>
#include <Logic/xmlSerialization/configurationLoaders/cfgTbla/tblacfgloader.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <QCoreApplication>

#include <memory>

namespace {

struct stFuzzModel {
    stFuzzModel()
        : argc(1), application(argc, argv),
          context(Logic::ApplicationContextInMemoryModel, nullptr)
    {
    }
    int argc;
    char name[6] = "fuzz";
    char* argv[2] = {name, nullptr};
    QCoreApplication application;
    Logic::CApplicationContext context;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static stFuzzModel* model = new stFuzzModel;
    Quenta::Orm::IOrmEntityManager& manager = model->context.GetEntityManager();
    try {
        Quenta::CXmlManipulator document;
        if (!document.LoadFromMemory(reinterpret_cast<const char*>(data), static_cast<int>(size),
                                     L"gfs://fuzz.tbla2.cfg.xml"))
            return 0;
        XmlSerialization::CTblaCfgLoader loader(manager);
        loader.LoadConfiguration(document);
        manager.Flush();
    } catch (const std::exception&) {
        // A refused file leaves its rows queued; the next input starts from an empty queue.
        try {
            manager.ClearQueue();
        } catch (const std::exception&) {
        }
    }
    return 0;
}
