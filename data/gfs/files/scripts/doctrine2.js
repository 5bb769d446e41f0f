// Doctrine 2: the mapping files (YAML, XML) and the annotated PHP classes of an application,
// brought into Doctrine 2's XML mapping vocabulary and turned, merged, into one project
// document through stylesheets/doctrine2-mapping-to-project.xsl. Built on the shared library of
// scripts/common.js; its own stages, because three syntaxes meet and the annotated classes are
// read together (mapped superclasses and the class hierarchy span files).
var Doctrine2Mapping = {
    namespace: "Doctrine\\ORM\\Mapping",
    // Every annotation of the mapping namespace, so that unprefixed names resolve to it.
    annotations: "Entity,MappedSuperclass,Embeddable,Embedded,Table,Index,UniqueConstraint," +
        "Column,Id,GeneratedValue,SequenceGenerator,Version,ManyToOne,OneToOne,OneToMany," +
        "ManyToMany,JoinColumn,JoinColumns,JoinTable,InheritanceType,DiscriminatorColumn," +
        "DiscriminatorMap,OrderBy,HasLifecycleCallbacks,Cache",
    classAnnotations: ["Entity", "MappedSuperclass", "Embeddable"],
    masks: ["*.dcm.yml", "*.orm.yml", "*.dcm.xml", "*.orm.xml", "*.php"],
    // A class mapped with PHP 8 attributes, which are not read: #[ORM\Entity], #[Entity], ...
    attributes: "#\\[\\s*\\\\?(Doctrine\\\\ORM\\\\Mapping\\\\|ORM\\\\)?" +
        "(Entity|MappedSuperclass|Embeddable)\\b",
    // The whole file: licence headers easily pass the detector's default length.
    maximumScanLength: 1024 * 1024,
    stylesheets: {
        ast: "gfs://stylesheets/doctrine2-annotations-source.xsl",
        annotations: "gfs://stylesheets/doctrine2-annotations-to-mapping.xsl",
        yaml: "gfs://stylesheets/doctrine2-yaml-to-mapping.xsl",
        project: "gfs://stylesheets/doctrine2-mapping-to-project.xsl"
    }
};

function Doctrine2EndsWith(text, ending) {
    return text.length >= ending.length &&
        text.substring(text.length - ending.length).toLowerCase() === ending;
}

// "php", "yaml", "xml" or "" by the file's name.
function Doctrine2Kind(path) {
    if (Doctrine2EndsWith(path, ".dcm.yml") || Doctrine2EndsWith(path, ".orm.yml"))
        return "yaml";
    if (Doctrine2EndsWith(path, ".dcm.xml") || Doctrine2EndsWith(path, ".orm.xml"))
        return "xml";
    if (Doctrine2EndsWith(path, ".php"))
        return "php";
    return "";
}

// The innermost folder above the file whose name ends in "Bundle", or "".
function Doctrine2Bundle(path) {
    var parts = path.split("/");
    for (var i = parts.length - 2; i >= 0; --i) {
        if (parts[i].length > 6 && parts[i].substring(parts[i].length - 6) === "Bundle")
            return parts[i];
    }
    return "";
}

function Doctrine2Detector() {
    var detector = new CProgramAnnotationsDetector();
    detector.RegisterDefaultNamespaceForAnnotations(Doctrine2Mapping.namespace,
                                                    Doctrine2Mapping.annotations);
    var searched = [];
    // A fully qualified annotation keeps its leading backslash in the detector.
    for (var i = 0; i < Doctrine2Mapping.classAnnotations.length; ++i) {
        var name = Doctrine2Mapping.namespace + "\\" + Doctrine2Mapping.classAnnotations[i];
        searched.push(name, "\\" + name);
    }
    detector.InsertSearchedAnnotations(searched.join(","));
    detector.SetMaximumScanLength(Doctrine2Mapping.maximumScanLength);
    return detector;
}

// What becomes of a candidate: { skip: reason } for a file that can't be used (a mapping file
// that does not parse among them), { leaveOut: reason } for one that is no Doctrine 2 source,
// {} for a source; null for a PHP file without Doctrine annotations (left out silently; one
// mapped with attributes only is noted).
function Doctrine2Verdict(kind, path, detector) {
    var unwritable = TolviImport.Unwritable(path);
    if (unwritable !== "")
        return { skip: unwritable };
    var refusal = "";
    var failure = TolviImport.Attempt(function () {
        refusal = Doctrine2Refusal(kind, path, detector);
    });
    if (failure !== "")
        return { skip: failure };
    if (refusal === null)
        return null;
    return refusal === "" ? {} : { leaveOut: refusal };
}

// Why the file is no Doctrine 2 source, "" when it is one, null for a PHP file without
// Doctrine annotations.
function Doctrine2Refusal(kind, path, detector) {
    if (kind === "yaml") {
        var yaml = { type: "/*/*/*[local-name()='element'][@name='type']" +
                           "[.='entity' or .='mappedSuperclass' or .='embeddable']" };
        MLTools.YamlReadValues(path, yaml);
        return yaml.type !== "" ? "" : "no entity, mapped superclass or embeddable in it";
    }
    if (kind === "xml") {
        var xml = TolviImport.ReadValues(path, { root: "/*[local-name()='doctrine-mapping']/*[1]/@name" });
        return xml.root !== "" ? "" : "its root is no doctrine-mapping with a class";
    }
    if (kind === "php") {
        if (detector.ScanFile(path))
            return "";
        if (FileTools.FileContains(path, Doctrine2Mapping.attributes))
            ImportReport.NoteAttributes(path);
        return null;
    }
    return "not a Doctrine 2 mapping file";
}

// The Doctrine 2 sources below the folder, as absolute paths.
function Doctrine2Scan(directory) {
    var candidates = TolviImport.FindFiles(String(directory), Doctrine2Mapping.masks);
    var detector = Doctrine2Detector();
    var files = [];
    for (var i = 0; i < candidates.length; ++i) {
        var verdict = Doctrine2Verdict(Doctrine2Kind(candidates[i]), candidates[i], detector);
        if (verdict === null)
            continue;
        if (verdict.skip)
            TolviImport.Skip(candidates[i], verdict.skip);
        else if (verdict.leaveOut)
            TolviImport.LeaveOut(candidates[i], verdict.leaveOut);
        else
            files.push(candidates[i]);
    }
    return files;
}

// The syntax trees of the PHP files, each reduced to its classes and wrapped as a source of
// its bundle, read on a few threads: a CPhpTransformedSources whose Take(i) gives the wrapped
// file of paths[i] (valid while the object lives), "" when the parser refuses it, or fails
// with the reason why the file could not be read.
function Doctrine2ReadClasses(paths) {
    var manipulator = new CPhpManipulator();
    manipulator.RegisterDefaultNamespaceForAnnotations(Doctrine2Mapping.namespace,
                                                       Doctrine2Mapping.annotations);
    var wrapping = { stylesheet: TolviImport.SOURCE_STYLESHEET, parameters: [] };
    for (var i = 0; i < paths.length; ++i)
        wrapping.parameters.push(TolviImport.WrapParameters(paths[i], Doctrine2Bundle(paths[i])));
    return manipulator.TransformSourceFiles(paths, Doctrine2Mapping.stylesheets.ast, wrapping);
}

// The doctrine-mapping documents that the stylesheet makes of the merged sources.
function Doctrine2Mappings(sources, stylesheet) {
    var merged = TolviImport.MergeSources(sources);
    var mappings = new CTemporaryFile("doctrine2", ".xml");
    MLTools.XslTransformation(merged.GetFileName(), stylesheet, mappings.GetFileName());
    return mappings;
}

// Imports the sources into the project.
function Doctrine2Import(project, files) {
    var mappings = [];
    var yamls = [];
    var classes = [];
    // Kept alive until the import ends: the temporary files go with their objects.
    var documents = [];
    var kinds = [];
    var refusals = [];
    var sources = [];
    for (var i = 0; i < files.length; ++i) {
        var path = String(files[i]);
        kinds.push(Doctrine2Kind(path));
        refusals.push(TolviImport.Unwritable(path));
        if (kinds[i] === "php" && refusals[i] === "")
            sources.push(path);
    }
    var trees = sources.length > 0 ? Doctrine2ReadClasses(sources) : null;
    documents.push(trees);
    var read = 0;
    for (var i = 0; i < files.length; ++i) {
        var path = String(files[i]);
        var kind = kinds[i];
        var unwritable = refusals[i];
        if (kind === "" || unwritable !== "") {
            TolviImport.Skip(path, unwritable !== "" ? unwritable : "not a Doctrine 2 mapping file");
            continue;
        }
        TolviImport.Status("Reading [" + path + "]");
        var bundle = Doctrine2Bundle(path);
        var tree = null;
        var source = null;
        var failure = TolviImport.Attempt(function () {
            if (kind === "yaml") {
                var yaml = new CTemporaryFile("doctrine2", ".xml");
                MLTools.ConvertYamlToXml(path, yaml.GetFileName());
                documents.push(yaml);
                source = TolviImport.WrapSource(yaml.GetFileName(), path, bundle);
            } else if (kind === "xml") {
                source = TolviImport.WrapSource(path, path, bundle);
            } else {
                tree = trees.Take(read++);
            }
        });
        if (failure === "" && tree === "")
            failure = "the PHP parser cannot parse it";
        if (failure !== "") {
            TolviImport.Skip(path, failure);
            continue;
        }
        if (kind === "yaml")
            yamls.push(source);
        else if (kind === "xml")
            mappings.push(source);
        else
            classes.push(TolviImport.HeldSource(tree));
    }
    var imported = mappings.length + yamls.length + classes.length;
    if (yamls.length > 0)
        mappings.push(Doctrine2Mappings(yamls, Doctrine2Mapping.stylesheets.yaml));
    // After the mapping files: a class that both describe is taken from its mapping file.
    if (classes.length > 0)
        mappings.push(Doctrine2Mappings(classes, Doctrine2Mapping.stylesheets.annotations));
    var merged = TolviImport.MergeSources(mappings);
    var document = new CTemporaryFile("doctrine2", ".tabula2");
    MLTools.XslTransformation(merged.GetFileName(), Doctrine2Mapping.stylesheets.project,
                              document.GetFileName());
    TolviImport.ReportRenamed(merged, { stylesheet: Doctrine2Mapping.stylesheets.project });
    project.LoadProject(document.GetFileName());
    TolviImport.Operation("Imported [" + imported + "] of [" + files.length + "] schema files");
    ImportReport.Finish(imported);
}
