// A project or module file of any format: each file pre-updated, the document updated once, as
// the preloader runs the updater; the migrated tree must stay a tree that serialises.
#include "fuzzsupport.h"

#include <Logic/xmlSerialization/projectUpdater/projectupdater.h>

#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        Quenta::CXmlManipulator document;
        if (!document.LoadFromMemory(reinterpret_cast<const char*>(data), static_cast<int>(size),
                                     L"fuzz.tabula2"))
            return 0;
        XmlSerialization::CProjectUpdater updater;
        updater.PreupdateTblaProjectFile(document);
        updater.UpdateTblaProjectFile(document);
        if (document.GetRootElement() && document.SaveToBuffer().IsNull())
            TolviFuzz::Fail("an updated document does not serialise");
    } catch (const std::exception&) {
        // Refused documents (integrity and migration errors) are the expected outcome.
    }
    return 0;
}
