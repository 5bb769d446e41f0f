"""The behaviour of the fifteen project-model classes, written into their generated bases.

generatemodelclasses.py asks this module, per entity, for the extra bases, declarations,
includes and definitions of OrmModel::BaseObjects::CBaseX: the Logic interfaces of
OrmModel/Behaviors with their per-class answers, the constructor defaults, the commit hooks,
the parent-link setter that copies the parent's owner project and a few class members. An
entity without a row here gets nothing.
"""

WSTRING = "String::CSmartString<wchar_t>"
SINGLE = "Quenta::Orm::COrmObjectSingleContainer"


class Behaviour:
    def __init__(self, word, column, parents, link, attributable=True, attributes=True,
                 cascade=None):
        self.word = word            # the identification's word, None without IOrmAttributable
        self.column = column        # the column the identification names, or None
        self.parents = parents      # diagram parent: the first non-empty of these to-one ends
        self.link = link            # the parent-link setter's association, or None
        self.attributable = attributable
        self.attributes = attributes  # False: SetOrmAttributes ignored, GetOrmAttributes empty
        self.cascade = cascade      # "fromField" or "parent": the before-delete cascade


BEHAVIOURS = {
    "Association": Behaviour("Association", None, ["FromEntity"], "FromEntity"),
    "AssociationField": Behaviour(None, None, ["Association"], "Association",
                                  attributable=False, cascade="fromField"),
    "Comment": Behaviour("Comment", "Caption", ["Region", "Module"], "Module"),
    "Entity": Behaviour("Entity", "Name", ["Region", "Module"], "Module"),
    "Field": Behaviour("Field", "Name", ["Entity"], "Entity"),
    "Index": Behaviour("Index", None, ["Entity"], "Entity"),
    "IndexField": Behaviour("Index Field", None, ["Index"], "Index"),
    "InheritanceChild": Behaviour("Inheritance", None, ["ChildEntity"], "ChildEntity",
                                  attributes=False, cascade="parent"),
    "InheritanceParent": Behaviour("Inheritance parent", None, ["BaseEntity"], "BaseEntity"),
    "ManyToManyAssociation": Behaviour("Many to Many Association", None, ["ManyToManyEntity"],
                                       "ManyToManyEntity"),
    "ManyToManyAssociationEntity": Behaviour("MN Entity", None, ["ManyToManyAssociation"],
                                             "ManyToManyAssociation"),
    "ManyToManyAssociationField": Behaviour(None, None, ["ManyToManyAssociationEntity"],
                                            "ManyToManyAssociationEntity", attributable=False),
    "Module": Behaviour("{{Module}}", "Name", ["Project"], "Project"),
    "Project": Behaviour("Project", "Name", ["ProjectCfg"], None),
    "Region": Behaviour("Region", "Caption", ["OwnerRegion", "Module"], "Module"),
}


def of(entity):
    return BEHAVIOURS.get(entity.name)


def is_project(entity):
    return entity.name == "Project"


def bases(entity):
    behaviour = of(entity)
    if behaviour is None:
        return []
    names = ["IOrmAttributable"] if behaviour.attributable else []
    names += ["IUniqueProjectNumber", "IModelDiagramObject", "IModelObjectModificable",
              "IOwnerProject", "IUndoRedoAble"]
    return ["Logic::" + name for name in names]


def header_includes(entity):
    behaviour = of(entity)
    if behaviour is None:
        return []
    names = [b.split("::")[1].lower() for b in bases(entity)]
    return ["OrmModel/Behaviors/%s.h" % name for name in names] + \
        ["qnOrm/interfaces/ormobjectcontainers.h"]


def declarations(entity):
    behaviour = of(entity)
    if behaviour is None:
        return []
    lines = ["\n", "    // The model's behaviour.\n"]
    if behaviour.attributable:
        lines += ["    void SetOrmAttributes(TSingle<CAttribute> attributes) override;\n",
                  "    TSingle<CAttribute> GetOrmAttributes() const override;\n",
                  "    %s GetOrmObjectIdentification() const override;\n" % WSTRING]
    if entity.uuid is None:
        lines += ["    // No uuid column: the null string, and no change.\n",
                  "    %s GetUuid() const override;\n" % WSTRING,
                  "    void SetUuid(%s uuid) override;\n" % WSTRING]
    lines += ["    %s GetDiagramParent() const override;\n" % SINGLE,
              "    void SetTmpDirtyFlag(bool bDirty) override;\n",
              "    TSingle<CProject> GetOwnerProject() const override;\n",
              "    void OnBeforeInsert() override;\n",
              "    void OnAfterInsert() override;\n",
              "    void OnBeforeUpdate() override;\n",
              "    void OnBeforeDelete() override;\n"]
    if entity.name == "Field":
        lines += ["    // This field's type and size become those of the other.\n",
                  "    void CopyTypeAndSize(TSingle<CField> other);\n"]
    if is_project(entity):
        lines += ["    // The counter (1 while it is null), which then goes up by one.\n",
                  "    int TakeNextInnerEntityCounter();\n",
                  "    // The folder of the project file.\n",
                  "    Quenta::CFilePath GetProjectDirectory() const;\n"]
    return lines


def forward_declarations(entity):
    """Classes the declarations name that the generated base may not declare already."""
    if of(entity) is None:
        return []
    names = ["CAttribute", "CProject"]
    if entity.name == "Field":
        names.append("CField")
    return names


def source_includes(entity):
    behaviour = of(entity)
    if behaviour is None:
        return []
    includes = ["OrmModel/Behaviors/iundoredojournal.h", "OrmModel/ormAttribute/attribute.h",
                "OrmModel/projectModel/project.h", "qnOrm/interfaces/iormentitymanager.h"]
    if behaviour.attributable:
        includes.append("qnCore/qnTranslation/translation.h")
    if is_project(entity):
        includes.append("qnCore/qnFileSystem/filePath/filepath.h")
    if entity.name == "Field":
        includes.append("atomic")
    return includes


def constructor_body(entity):
    """Statements of the default constructor, after the holder pointer is set."""
    if of(entity) is None:
        return []
    lines = ["    SetUid(static_cast<int>(Logic::IUniqueProjectNumber::GetNextNumber()));\n"]
    if entity.uuid is not None:
        lines.append("    SetUuid(Logic::IUniqueProjectNumber::GetNewUuid());\n")
    if entity.name == "Field":
        lines.append("    SetSortOrder(TakeNextSortOrder());\n")
    if is_project(entity):
        lines += ["    SetTmpDirtyFlag(0);\n", "    SetTmpModifiedFlag(0);\n"]
    return lines


def source_prelude(entity):
    """Definitions in the source's anonymous helpers, before the base's members."""
    if entity.name != "Field":
        return []
    return ["namespace\n{\n\n",
            "// Entity managers are per thread: the counter is shared safely.\n",
            "int TakeNextSortOrder()\n{\n",
            "    static std::atomic<int> next{0};\n",
            "    return next.fetch_add(1);\n}\n\n",
            "} // namespace\n\n"]


def link_prefix(entity, end):
    """What the parent-link setter does before it links: take the parent's owner project."""
    behaviour = of(entity)
    if behaviour is None or behaviour.link != end.tag or not end.owner_side:
        return ""
    if end.other.name == "Project":
        return "SetOwnerProject(target);\n    "
    return "if (!target.IsEmpty())\n        SetOwnerProject(target->GetOwnerProject());\n    "


def definitions(entity, cls, base):
    behaviour = of(entity)
    if behaviour is None:
        return []
    lines = []

    def define(signature, body):
        lines.append("%s\n{\n%s}\n\n" % (signature, body))

    if behaviour.attributable:
        if behaviour.attributes:
            define("void %s::SetOrmAttributes(TSingle<CAttribute> attributes)" % base,
                   "    SetOrmAttribute(attributes);\n")
            define("TSingle<CAttribute> %s::GetOrmAttributes() const" % base,
                   "    return GetOrmAttribute(false);\n")
        else:
            define("void %s::SetOrmAttributes(TSingle<CAttribute>)" % base, "")
            define("TSingle<CAttribute> %s::GetOrmAttributes() const" % base,
                   "    return TSingle<CAttribute>();\n")
        body = ("    const %s word =\n"
                "        Quenta::CTranslations::Instance().Translate(\"OrmModel::%s\", L\"%s\");\n"
                % (WSTRING, cls, behaviour.word))
        if behaviour.column:
            body += ("    const std::wstring text = std::wstring(word.c_str()) + L\" '\" +\n"
                     "                              Get%s().c_str() + L\"'\";\n"
                     "    return %s(text.c_str());\n" % (behaviour.column, WSTRING))
        else:
            body += "    return word;\n"
        define("%s %s::GetOrmObjectIdentification() const" % (WSTRING, base), body)
    if entity.uuid is None:
        define("%s %s::GetUuid() const" % (WSTRING, base),
               "    return %s(static_cast<const wchar_t*>(nullptr));\n" % WSTRING)
        define("void %s::SetUuid(%s)" % (base, WSTRING), "")
    body = ""
    for parent in behaviour.parents[:-1]:
        body += ("    if (!Get%s(false).IsEmpty())\n        return %s(Get%s(false));\n"
                 % (parent, SINGLE, parent))
    body += "    return %s(Get%s(false));\n" % (SINGLE, behaviour.parents[-1])
    define("%s %s::GetDiagramParent() const" % (SINGLE, base), body)
    define("void %s::SetTmpDirtyFlag(bool bDirty)" % base,
           "    SetTmpDirtyFlag(bDirty ? 1 : 0);\n")
    if is_project(entity):
        define("TSingle<CProject> %s::GetOwnerProject() const" % base,
               "    TSingle<CProject> self;\n    self.Attach(m_pOwner);\n    return self;\n")
        before_insert = ("    SetTmpDirtyFlag(true);\n"
                         "    MarkProjectModified(GetOwnerProject().Get());\n")
    else:
        define("TSingle<CProject> %s::GetOwnerProject() const" % base,
               "    return GetOwnerProject(false);\n")
        before_insert = ("    MarkProjectModified(GetOwnerProject().Get());\n"
                         "    SetTmpDirtyFlag(true);\n")
    define("void %s::OnBeforeInsert()" % base, before_insert)
    define("void %s::OnAfterInsert()" % base, "    OnInsert();\n")
    define("void %s::OnBeforeUpdate()" % base, "    OnUpdate();\n" + before_insert)
    body = "    OnDelete();\n"
    if behaviour.cascade:
        body += ("    // A journal replay restores the other object itself.\n"
                 "    Quenta::Orm::IOrmEntityManager* pManager = GetOwnerEntityManager();\n"
                 "    if (pManager == nullptr || Logic::IUndoRedoJournal::GetInstance()"
                 ".IsReplaying())\n        return;\n")
    if behaviour.cascade == "fromField":
        body += ("    const TSingle<CField> from = GetFromField(false);\n"
                 "    if (!from.IsEmpty())\n        pManager->Remove(from.Get());\n")
    elif behaviour.cascade == "parent":
        body += ("    // The last child takes its inheritance parent with it.\n"
                 "    const TSingle<CInheritanceParent> parent = GetInheritanceParent(false);\n"
                 "    if (!parent.IsEmpty() && parent->GetInheritanceChilds(false).GetCount() == 1)\n"
                 "        pManager->Remove(parent.Get());\n")
    define("void %s::OnBeforeDelete()" % base, body)
    if entity.name == "Field":
        define("void %s::CopyTypeAndSize(TSingle<CField> other)" % base,
               "    SetType(other->GetType());\n    SetSize(other->GetSize());\n")
    if is_project(entity):
        define("int %s::TakeNextInnerEntityCounter()" % base,
               "    int counter = GetInnerEntityCounter();\n"
               "    if (counter == 2147483646)\n        counter = 1;\n"
               "    SetInnerEntityCounter(counter + 1);\n    return counter;\n")
        define("Quenta::CFilePath %s::GetProjectDirectory() const" % base,
               "    return Quenta::CFilePath(GetFullFileName()).GetParentPath();\n")
    return lines
