// The "orm-attributes" elements of a project file: the attribute loader over a small attribute
// type tree, then the saver and the loader again, which must give the same tree back.
#include "fuzzsupport.h"

#include <Logic/configurationTolvi/applicationcontext.h>
#include <Logic/xmlSerialization/configurationLoaders/cfgAttribute/tblaattributetypeloader.h>
#include <Logic/xmlSerialization/tblaattributeloader.h>
#include <Logic/xmlSerialization/tblaattributesaver.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/ormAttribute/repositoryattributetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <QCoreApplication>

#include <string>

namespace
{

// Parses the input as XML, loads it against the ENTITY type and, if an attribute came out, saves
// that into a fresh document and loads it a second time. Both trees are flattened to text and
// compared, so a difference in type name, key, value or order is a finding. An exception in the
// first load only means a refused input, while one in the round trip is a finding. The model
// outlives the single input, so its manager's queue is cleared at the end of each run.
typedef OrmModel::TSingle<OrmModel::CAttribute> TAttribute;

// ENTITY names /COMMON and /SHARED before either is declared, so these references point forward in
// document order. The kinds list has two struct types to choose from, k2 with no attributes at
// all.
const wchar_t* const kTypes =
    L"<configuration><global-configuration><attribute-types>"
    L"<struct name='ENTITY'><attribute name='table' type='string'/>"
    L"<struct name='options'><attribute name='engine' type='string'/></struct>"
    L"<indexed name='params' type='string'/><unordered name='tags' type='string'/>"
    L"<ordered name='steps' type='integer'/>"
    L"<unordered name='kinds'><struct name='k1'><attribute name='x' type='string'/></struct>"
    L"<struct name='k2'/></unordered>"
    L"<ordered name='list' type='/COMMON'/><indexed name='named' type='/COMMON'/>"
    L"<group name='extra'><attribute name='note' type='string'/></group>"
    L"<struct name='shared' type='/SHARED'/></struct>"
    L"<struct name='COMMON'><attribute name='a' type='string'/>"
    L"<ordered name='inner' type='string'/></struct>"
    L"<group name='SHARED'><attribute name='size' type='integer'/></group>"
    L"</attribute-types></global-configuration></configuration>";

// The in-memory model with a project whose configuration holds the types above.
struct stFuzzModel {
    stFuzzModel() : context(Logic::ApplicationContextInMemoryModel, nullptr)
    {
        // The framework objects and the configuration are attached before the types are loaded,
        // because the type loader is handed that configuration.
        Quenta::Orm::IOrmEntityManager& manager = context.GetEntityManager();
        OrmModel::TSingle<OrmModel::COrmFramework> orm;
        orm.CreateIfEmpty()->SetName(L"Doctrine");
        manager.Attach(orm.Get());
        OrmModel::TSingle<OrmModel::CMvcFramework> mvc;
        mvc.CreateIfEmpty()->SetName(L"Symfony");
        manager.Attach(mvc.Get());
        projectCfg.CreateIfEmpty();
        projectCfg->SetOrm(orm);
        projectCfg->SetMvc(mvc);
        manager.Attach(projectCfg.Get());
        OrmModel::TSingle<OrmModel::CProject> project;
        project.CreateIfEmpty()->SetProjectCfg(projectCfg);
        manager.Attach(project.Get());
        Quenta::CXmlManipulator document;
        if (!document.LoadFromString(String::CSmartString<wchar_t>(kTypes), L"gfs://fuzz.xml"))
            TolviFuzz::Fail("the type fixture does not parse");
        XmlSerialization::CTblaAttributeTypeLoader(manager, projectCfg)
            .LoadAttributeTypes(document.GetRootElement(), L"//global-configuration");
        // Flushed before the repository is asked for ENTITY, the root type that both loads of
        // every input start from.
        manager.Flush();
        rootType = OrmModel::FetchRepository<OrmModel::CAttributeTypeRepository>(manager).GetByPath(
            projectCfg, L"ENTITY");
    }

    // Declared first and so destroyed last: projectCfg and rootType let go of their objects while
    // the context still exists.
    Logic::CApplicationContext context;
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg;
    OrmModel::TSingle<OrmModel::CAttributeType> rootType;
};

struct stFuzzApplication {
    // QCoreApplication keeps references to argc and argv, so they are members declared ahead of
    // it: ready before it is built and alive until it is gone.
    stFuzzApplication() : argc(1), application(argc, argv) {}
    int argc;
    char name[6] = "fuzz";
    char* argv[2] = {name, nullptr};
    QCoreApplication application;
};

// Type names, keys and values of the tree, depth first.
void AppendTree(const TAttribute& attribute, std::wstring& text)
{
    // The attribute passed in is not written itself, only what lies below it. A child of type
    // table with an empty key and the value t gives "<table||t>"; its own children would stand
    // before the closing mark.
    OrmModel::TCollection<OrmModel::CAttribute> children = attribute->GetChildAttributes(false);
    for (unsigned int i = 0; i < children.GetCount(); ++i) {
        TAttribute child = children.Get(i);
        text += L"<";
        text += child->GetAttributeType(false)->GetName().c_str();
        text += L"|";
        text += child->GetKey().c_str();
        text += L"|";
        text += child->GetValue().c_str();
        AppendTree(child, text);
        text += L">";
    }
}

// Empty when the root has no child attributes, which the caller uses to tell whether there was
// anything to save.
std::wstring Tree(const TAttribute& root)
{
    std::wstring text;
    AppendTree(root, text);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static stFuzzApplication* application = new stFuzzApplication;
    (void)application;
    // The types hold every attribute made under them: a fresh model now and then keeps the
    // memory of a long run flat. The last one is left to the process exit, after which the
    // object bookkeeping it would need is gone.
    static stFuzzModel* model = nullptr;
    static unsigned int runs = 0;
    // The first input finds no model and leaves runs at 0, as the increment is skipped. Input 513
    // brings runs to 512 and replaces the model, so each one serves 512 inputs.
    if (model == nullptr || ++runs % 512 == 0) {
        delete model;
        model = new stFuzzModel;
    }
    // Taken after the possible replacement above, since the reference belongs to the current
    // model's context.
    Quenta::Orm::IOrmEntityManager& manager = model->context.GetEntityManager();
    Quenta::CXmlManipulator document;
    // Stays empty when the document does not parse or the loader throws, and the round trip is
    // then skipped.
    TAttribute first;
    try {
        if (document.LoadFromMemory(reinterpret_cast<const char*>(data), static_cast<int>(size),
                                    L"fuzz.tbla2.xml")) {
            XmlSerialization::CTblaAttributeLoader loader(manager, false);
            first = loader.LoadAttribute(model->rootType, document.GetRootElement());
        }
    } catch (const std::exception&) {
        // A refused element; what was made so far is never stored.
    }
    if (!first.IsEmpty()) {
        // What the saver writes, the loader must read back as the same tree.
        try {
            Quenta::CXmlManipulator saved;
            if (!saved.LoadFromString(String::CSmartString<wchar_t>(L"<entity/>"), L"saved.xml"))
                TolviFuzz::Fail("the saver's document does not parse");
            XmlSerialization::CTblaAttributeSaver(manager, false, true)
                .SaveAttributes(saved.GetRootElement(), first);
            // Null when the saver wrote no such element, which is right only for a tree without
            // child attributes.
            const boost::shared_ptr<Quenta::CXmlElement> written =
                saved.GetRootElement()->GetFirstChildElement(L"orm-attributes");
            const std::wstring before = Tree(first);
            if (!written) {
                if (!before.empty())
                    TolviFuzz::Fail("a tree with attributes was saved as nothing");
            } else {
                XmlSerialization::CTblaAttributeLoader again(manager, false);
                // Read under the same root type as the input, so a difference comes from saving or
                // reading back and not from other types.
                if (Tree(again.LoadAttribute(model->rootType, written)) != before)
                    TolviFuzz::Fail("the saved tree reads back as another tree");
            }
        } catch (const std::exception&) {
            TolviFuzz::Fail("the saved tree is refused");
        }
    }
    try {
        // The input's attributes are dropped, not flushed, so the next input on this model does
        // not find them queued.
        manager.ClearQueue();
    } catch (const std::exception&) {
    }
    return 0;
}
