// A stand-in for the project loader that records what the element templates hand it: a
// "project" element updates the project of its uid (else the parent project) with its
// "description" and makes a module for each "module" child, a "field" element makes a field of
// its name in the parent entity; anything else loads nothing.
#pragma once

#include <Logic/elementTemplates/ielementobjectloader.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositoryproject.h>
#include <OrmModel/schema/projecttags.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <memory>
#include <string>
#include <vector>

namespace LoaderStandIn
{

using Quenta::Orm::COrmObjectSingleContainer;

// Narrows the wide strings of the XML classes, so that they can be recorded, compared with
// literals and passed to std::stoi.
inline std::string Text(const String::CSmartString<wchar_t>& text)
{
    return String::ConvertToStdString(text);
}

// The three vectors grow together, one entry per LoadObjectByType call, so the same index in each
// describes the same call.
struct stLoads {
    std::vector<std::string> xml;
    std::vector<bool> flush;
    std::vector<bool> createNew;
    // When set, a "project" element answers this object instead.
    COrmObjectSingleContainer impostor;
};
// A local static in an inline function is one object for all translation units that include the
// header. It outlives the single test, which is why stRegistered resets it.
inline stLoads& Loads()
{
    static stLoads loads;
    return loads;
}

// The loader keeps only a reference to the manager, which must outlive it. Calls are recorded in
// Loads() and not in the object, because Make() hands ownership of the instance to whoever asked
// the factory.
class CFakeProjectLoader : public Logic::IElementObjectLoader
{
public:
    CFakeProjectLoader(Quenta::Orm::IOrmEntityManager& manager, bool bCreateNew)
        : m_manager(manager), m_bCreateNew(bCreateNew)
    {
    }
    // Has the signature that SetFactory expects. bCreateNew is only recorded and doesn't change
    // what gets loaded.
    static std::unique_ptr<Logic::IElementObjectLoader>
    Make(Quenta::Orm::IOrmEntityManager& manager, bool bCreateNew)
    {
        return std::make_unique<CFakeProjectLoader>(manager, bCreateNew);
    }

    COrmObjectSingleContainer LoadObjectByType(boost::shared_ptr<Quenta::CXmlElement> element,
                                               COrmObjectSingleContainer parent,
                                               bool bFlush) override
    {
        // Recording comes first, so elements that load nothing and calls answered by the impostor
        // are listed too.
        Loads().xml.push_back(Text(element->DumpToString(true)));
        Loads().flush.push_back(bFlush);
        Loads().createNew.push_back(m_bCreateNew);
        const std::string name = Text(element->GetName());
        COrmObjectSingleContainer result;
        if (name == "project") {
            // Returns before the flush below, so nothing is changed or written even when bFlush is
            // true.
            if (!Loads().impostor.IsEmpty())
                return Loads().impostor;
            // A uid of "7" looks up the project with uid 7, and a missing attribute selects the
            // parent. The text must start with a number, since std::stoi throws otherwise.
            const String::CSmartString<wchar_t> uid = element->GetAttribute(L"uid");
            if (!uid.IsNull())
                result = OrmModel::FetchRepository<OrmModel::CProjectRepository>(m_manager)
                             .GetObjectByUid(
                                 Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Project>(),
                                 std::stoi(Text(uid)));
            else
                result = parent;
            // The typed holder refers to the same object as result, so the edits below show in
            // what the caller gets back.
            OrmModel::TSingle<OrmModel::CProject> project;
            project.Attach(result.Get());
            // Without this check an element with no description would overwrite the one the
            // project already has.
            if (element->HasAttribute(L"description"))
                project->SetDescription(element->GetAttribute(L"description"));
            for (auto child = element->GetFirstChildElement(L"module"); child;
                 child = child->GetNextSiblingElement(L"module")) {
                // A new holder per child, because CreateIfEmpty() would otherwise keep reusing the
                // first module.
                OrmModel::TSingle<OrmModel::CModule> module;
                module.CreateIfEmpty();
                module->SetName(child->GetAttribute(L"name"));
                module->SetProject(project);
                m_manager.Attach(module.Get());
            }
            m_manager.Attach(project.Get());
        } else if (name == "field") {
            // A "field" element needs a parent that holds an entity, since the parent is used as
            // one without a check of its type.
            OrmModel::TSingle<OrmModel::CEntity> entity;
            entity.Attach(parent.Get());
            OrmModel::TSingle<OrmModel::CField> field;
            field.CreateIfEmpty();
            field->SetName(element->GetAttribute(L"name"));
            field->SetEntity(entity);
            m_manager.Attach(field.Get());
            result = COrmObjectSingleContainer(field);
        }
        // Without bFlush the objects are only attached and the caller has to flush. An unknown
        // element still flushes when asked, then returns an empty container.
        if (bFlush)
            m_manager.Flush();
        return result;
    }

private:
    Quenta::Orm::IOrmEntityManager& m_manager;
    bool m_bCreateNew;
};

// Registers the stand-in for the lifetime of a test and clears what it recorded.
struct stRegistered {
    // The factory is static, so one instance should live at a time: the destructor of a second
    // would unregister the first. Resetting Loads() also clears the impostor, so a test must set
    // that after this constructor has run.
    stRegistered()
    {
        Logic::IElementObjectLoader::SetFactory(&CFakeProjectLoader::Make);
        Loads() = stLoads();
    }
    ~stRegistered() { Logic::IElementObjectLoader::SetFactory(nullptr); }
    // A copy's destructor would unregister the factory while the original is still in use.
    stRegistered(const stRegistered&) = delete;
    stRegistered& operator=(const stRegistered&) = delete;
};

} // namespace LoaderStandIn
