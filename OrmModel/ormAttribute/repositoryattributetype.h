#pragma once

#include <OrmModel/ormAttribute/baseattributetyperepository.h>

#include <set>

namespace OrmModel
{

class CAttributeType;
class CProjectCfg;

// The repository of CAttributeType: the attribute-type tree of each project configuration,
// found by configuration, parent and name, by child name through type references, and by path.
// New types are attached to the repository's entity manager at once and never flushed here,
// but for a new root type asked to be.
class CAttributeTypeRepository : public BaseObjects::CAttributeTypeBaseRepository
{
public:
    typedef TSingle<CAttributeType> TType;
    typedef TSingle<CProjectCfg> TCfg;

    CAttributeTypeRepository() = default;
    ~CAttributeTypeRepository() override = default;

    // A new type, attached, without lookup; section "root" without a parent, "orm" under a
    // root or a parent without section, else the parent's.
    TType CreateAttributeType(TCfg projectCfg, TType parent, String::CSmartString<wchar_t> name);
    TType GetOrCreate(TCfg projectCfg, TType parent, String::CSmartString<wchar_t> name);
    // Under the parent's own configuration and children; references are not followed.
    TType GetOrCreateWithoutRefEvaluating(TType parent, String::CSmartString<wchar_t> name);
    TType GetChildWithoutRefEvaluating(TType parent, String::CSmartString<wchar_t> name);

    // The type of a child name under the parent, following references to groups and structs;
    // without a parent a type of the configuration's root level.
    TType FindCorrectChild(TType parent, String::CSmartString<wchar_t> name, TCfg projectCfg);
    // As FindCorrectChild, creating what is missing as a string attribute.
    TType FindOrCreateCorrectChild(TType parent, String::CSmartString<wchar_t> name,
                                   TCfg projectCfg);
    TType FindCorrectChildHelper(TType parent, String::CSmartString<wchar_t> name, bool bCreate,
                                 TCfg projectCfg);

    // A string attribute under the parent; a plain attribute parent becomes a struct.
    TType CreateAutomaticallyChildAttributeType(TType parent, String::CSmartString<wchar_t> name);
    TType GetOrCreateChildAutomatically(TType parent, String::CSmartString<wchar_t> name);

    // "/"-separated names, ".." the parent, empty segments ignored; empty when a step finds
    // nothing. The forms without start begin at the configuration's root level.
    TType GetByPath(TCfg projectCfg, String::CSmartString<wchar_t> path);
    TType GetByPath(TCfg projectCfg, String::CSmartString<wchar_t> path, TType start);
    TType GetByPathWithoutRefEvaluating(TCfg projectCfg, String::CSmartString<wchar_t> path);
    TType GetByPathWithoutRefEvaluating(TCfg projectCfg, String::CSmartString<wchar_t> path,
                                        TType start);

    // The root type of that name, made a "struct" of section "root" when missing.
    TType GetOrCreateRootAttributeType(TCfg projectCfg, String::CSmartString<wchar_t> rootTypeName,
                                       bool bFlush);
    TType GetRootAttributeTypeByObjectType(TCfg projectCfg, const char* staticObjectType,
                                           bool bFlush);
    // The root type of a stored object's class, in its owner project's configuration.
    TType GetRootAttributeTypeForSpecifiedEntity(const char* staticObjectType, long id,
                                                 bool bFlush);

    // Every type of a stored configuration; the stored parent's own children by name.
    TCollection<CAttributeType> GetByProjectCfg(TCfg projectCfg);
    TCollection<CAttributeType> GetChildrenSortedByName(TType parent);

private:
    typedef std::set<const CAttributeType*> TVisited;

    TType FindCorrectChildHelper(TType parent, const String::CSmartString<wchar_t>& name,
                                 bool bCreate, TCfg projectCfg, TVisited& followed);
    TType WalkPath(TCfg projectCfg, const String::CSmartString<wchar_t>& path, TType start,
                   bool bEvaluateReferences);
    TType FindByKey(TCfg projectCfg, TType parent, const String::CSmartString<wchar_t>& name);
};

} // namespace OrmModel
