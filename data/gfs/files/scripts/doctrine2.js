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
    // What a trait maps: a file that declares no mapped class is read when it carries these.
    memberAnnotations: ["Column", "Id", "ManyToOne", "OneToOne", "OneToMany", "ManyToMany",
                        "Embedded"],
    // The configuration files that can hold Doctrine's configuration (Symfony's, of an
    // application or a bundle, "Resources/config/<vendor>/app.yml" as well): every YAML and
    // XML file that is no mapping file; read only when its text names what the import takes
    // from it.
    configurations: ["*.yml", "*.yaml", "*.xml"],
    // Of them, the files that are Doctrine's configuration by name: one of these that can't be
    // used is skipped with a warning; any other YAML or XML file that can't be is no source.
    namedConfigurations: ["doctrine.yaml", "doctrine.yml", "doctrine.xml", "config.yml",
                          "config.yaml"],
    configurationTexts: {
        "configuration-yaml": "resolve_target_entities|naming_strategy",
        "configuration-xml": "resolve-target-entit|naming-strategy"
    },
    // Read with the classes: stylesheets/doctrine2-annotations-to-mapping.xsl finds its
    // resolve_target_entities and naming strategy. So is any other PHP file that holds them.
    phpConfiguration: "doctrine.php",
    phpConfigurationText: "resolve_target_entities|resolveTargetEntity\\(|naming_strategy['\"]\\s*=>",
    masks: ["*.dcm.yml", "*.orm.yml", "*.dcm.xml", "*.orm.xml", "*.php"],
    // A class mapped with PHP 8 attributes, which are not read: #[ORM\Entity], #[Entity], ...
    attributes: "#\\[\\s*\\\\?(Doctrine\\\\ORM\\\\Mapping\\\\|ORM\\\\)?" +
        "(Entity|MappedSuperclass|Embeddable)\\b",
    // A trait whose body starts by using other traits: it maps nothing itself, but the
    // classes that use it take the mapped properties of the traits it uses.
    traitOfTraits: "\\btrait\\s+[^\\s{]+\\s*\\{[^}]*?\\buse\\s",
    // The whole file: licence headers easily pass the detector's default length.
    maximumScanLength: 1024 * 1024,
    // A class mapped with doc-block annotations, for files in left-out folders, which are not
    // parsed: @ORM\Entity, @Entity, @Doctrine\ORM\Mapping\Entity, ... in the first bytes.
    mappedMarker: "(?i)@\\\\?(Doctrine\\\\ORM\\\\Mapping\\\\|ORM\\\\)?" +
        "(Entity|MappedSuperclass|Embeddable)\\b",
    mappedMarkerBytes: 16384,
    // What stylesheets.ast drops whatever its context: the elements it writes nothing for and
    // the only attributes it may copy. Kept in step with that stylesheet.
    astLeftOut: ["new-line", "indent", "white-space", "system-mark", "annotations-orignal-location"],
    astKept: ["name", "full-name", "value", "extends", "implements", "type", "namespace", "alias",
              "content", "member-access-modifier"],
    stylesheets: {
        ast: "gfs://stylesheets/doctrine2-annotations-source.xsl",
        annotations: "gfs://stylesheets/doctrine2-annotations-to-mapping.xsl",
        yaml: "gfs://stylesheets/doctrine2-yaml-to-mapping.xsl",
        configuration: "gfs://stylesheets/doctrine2-config-to-mapping.xsl",
        resolve: "gfs://stylesheets/doctrine2-mapping-resolve.xsl",
        stubs: "gfs://stylesheets/doctrine2-stub-fields.xsl",
        project: "gfs://stylesheets/doctrine2-mapping-to-project.xsl"
    }
};

function Doctrine2EndsWith(text, ending) {
    return text.length >= ending.length &&
        text.substring(text.length - ending.length).toLowerCase() === ending;
}

// "php", "yaml", "xml", "configuration-yaml", "configuration-xml" or "" by the file's name.
function Doctrine2Kind(path) {
    if (Doctrine2EndsWith(path, ".dcm.yml") || Doctrine2EndsWith(path, ".orm.yml"))
        return "yaml";
    if (Doctrine2EndsWith(path, ".dcm.xml") || Doctrine2EndsWith(path, ".orm.xml"))
        return "xml";
    if (Doctrine2EndsWith(path, ".php"))
        return "php";
    if (Doctrine2EndsWith(path, ".yml") || Doctrine2EndsWith(path, ".yaml"))
        return "configuration-yaml";
    if (Doctrine2EndsWith(path, ".xml"))
        return "configuration-xml";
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

// The annotation names as written in the usual cases: PHP names classes in any case, and the
// detector and the parser compare them exactly. The stylesheets fold every other case.
function Doctrine2Spellings(names) {
    var spellings = [];
    for (var i = 0; i < names.length; ++i) {
        var name = names[i];
        spellings.push(name, name.toLowerCase(), name.toUpperCase(),
                       name.charAt(0).toLowerCase() + name.substring(1));
    }
    return spellings;
}

function Doctrine2DefaultAnnotations() {
    return Doctrine2Spellings(Doctrine2Mapping.annotations.split(",")).join(",");
}

function Doctrine2Detector() {
    var detector = new CProgramAnnotationsDetector();
    detector.RegisterDefaultNamespaceForAnnotations(Doctrine2Mapping.namespace,
                                                    Doctrine2DefaultAnnotations());
    var searched = [];
    var names = Doctrine2Spellings(Doctrine2Mapping.classAnnotations.concat(
        Doctrine2Mapping.memberAnnotations));
    // A fully qualified annotation keeps its leading backslash in the detector.
    for (var i = 0; i < names.length; ++i) {
        var name = Doctrine2Mapping.namespace + "\\" + names[i];
        searched.push(name, "\\" + name);
    }
    detector.InsertSearchedAnnotations(searched.join(","));
    detector.SetMaximumScanLength(Doctrine2Mapping.maximumScanLength);
    return detector;
}

// Whether the PHP file is the configuration that Doctrine2ReadClasses reads with the classes.
function Doctrine2IsPhpConfiguration(path) {
    return path.substring(path.lastIndexOf("/") + 1).toLowerCase() ===
        Doctrine2Mapping.phpConfiguration;
}

// Whether the candidate is a YAML or XML file taken only for the configuration it may hold.
function Doctrine2IsAnyConfiguration(kind, path) {
    if (kind !== "configuration-yaml" && kind !== "configuration-xml")
        return false;
    var name = path.substring(path.lastIndexOf("/") + 1).toLowerCase();
    return Doctrine2Mapping.namedConfigurations.indexOf(name) < 0;
}

// Whether the verdict of the candidate asks the detector about it.
function Doctrine2Scanned(kind, path) {
    return kind === "php" && TolviImport.Unwritable(path) === "" &&
        !Doctrine2IsPhpConfiguration(path);
}

// What becomes of a candidate: { skip: reason } for a file that can't be used (a mapping file
// that does not parse among them), { leaveOut: reason } for one that is no Doctrine 2 source,
// {} for a source; null for a PHP file without Doctrine annotations (left out silently; one
// mapped with attributes only is noted). scanned() gives the detector's answer for the file.
function Doctrine2Verdict(kind, path, scanned) {
    var unwritable = TolviImport.Unwritable(path);
    if (unwritable !== "" && Doctrine2IsAnyConfiguration(kind, path))
        return null;
    if (unwritable !== "")
        return { skip: unwritable };
    var refusal = "";
    var failure = TolviImport.Attempt(function () {
        refusal = Doctrine2Refusal(kind, path, scanned);
    });
    if (failure !== "")
        return { skip: failure };
    if (refusal === null)
        return null;
    return refusal === "" ? {} : { leaveOut: refusal };
}

// Why the file is no Doctrine 2 source, "" when it is one, null for a PHP file without
// Doctrine annotations.
function Doctrine2Refusal(kind, path, scanned) {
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
        if (Doctrine2IsPhpConfiguration(path) || scanned())
            return "";
        // One reading of the file for the texts that most files hold none of.
        if (!FileTools.FileContains(path, Doctrine2Mapping.attributes + "|" +
                                    Doctrine2Mapping.traitOfTraits + "|" +
                                    Doctrine2Mapping.phpConfigurationText))
            return null;
        if (FileTools.FileContains(path, Doctrine2Mapping.traitOfTraits + "|" +
                                   Doctrine2Mapping.phpConfigurationText))
            return "";
        ImportReport.NoteAttributes(path);
        return null;
    }
    if (kind === "configuration-yaml" || kind === "configuration-xml")
        return Doctrine2ResolvesTargets(kind, path) ? "" : null;
    return "not a Doctrine 2 mapping file";
}

// Whether the configuration file maps interfaces to entities or names a naming strategy in
// the ORM's configuration ("doctrine: orm: resolve_target_entities:", "naming_strategy:" there
// or in an entity manager's, "<doctrine:orm><doctrine:resolve-target-entity>"). Only a file whose
// text names them is parsed. A configuration that the markup tools cannot read is none: it is
// no mapping of the application.
function Doctrine2ResolvesTargets(kind, path) {
    var any = "";
    var failure = TolviImport.Attempt(function () {
        if (!FileTools.FileContains(path, Doctrine2Mapping.configurationTexts[kind]))
            return;
        if (kind === "configuration-xml") {
            var orm = "//*[local-name()='orm']";
            any = TolviImport.ReadValues(path, {
                any: orm + "/*[local-name()='resolve-target-entity']/@interface | " +
                     orm + "/@naming-strategy | " + orm + "/*[local-name()='entity-manager']/@naming-strategy"
            }).any;
            return;
        }
        var element = "*[local-name()='element']";
        var orm = "//" + element + "[@name='doctrine']/" + element + "[@name='orm']/";
        var yaml = { any: orm + element + "[@name='resolve_target_entities']/" + element + "/@name | " +
                          orm + element + "[@name='naming_strategy'] | " + orm + element +
                          "[@name='entity_managers']/" + element + "/" + element + "[@name='naming_strategy']" };
        MLTools.YamlReadValues(path, yaml);
        any = yaml.any;
    });
    return failure === "" && any !== "";
}

// Whether a PHP file lies in a folder named "Entity": where the classes that mapping files map
// live, whose hierarchy (parents, interfaces) only their PHP declarations tell.
function Doctrine2InEntityFolder(path) {
    return ("/" + path).indexOf("/Entity/") >= 0;
}

// The short class name that a mapping file's name gives ("Invoice.orm.xml" and
// "Acme.Shop.Invoice.dcm.xml" both give "Invoice"), or "".
function Doctrine2MappedShortName(kind, path) {
    if (kind !== "yaml" && kind !== "xml")
        return "";
    var name = path.substring(path.lastIndexOf("/") + 1);
    name = name.substring(0, name.length - ".orm.xml".length);
    return name.substring(name.lastIndexOf(".") + 1);
}

// Whether the PHP file's name is "<name>.php" for a name of the list ("|a|b|").
function Doctrine2NamedByMapping(path, names) {
    var name = path.substring(path.lastIndexOf("/") + 1);
    return names.indexOf("|" + name.substring(0, name.length - ".php".length) + "|") >= 0;
}

// The mapping files and annotated classes of left-out folders, for the scan to name them.
function Doctrine2LeftOut() {
    return {
        masks: Doctrine2Mapping.masks,
        kinds: [{ one: "mapping file", many: "mapping files" }],
        kind: function (path) {
            var kind = Doctrine2Kind(path);
            if (kind === "yaml" || kind === "xml")
                return 0;
            return kind === "php" && FileTools.FileStartContains(
                path, Doctrine2Mapping.mappedMarker, Doctrine2Mapping.mappedMarkerBytes) ? 0 : -1;
        }
    };
}

// The Doctrine 2 sources below the folder, as absolute paths.
function Doctrine2Scan(directory) {
    var candidates = TolviImport.FindFiles(String(directory),
                                           Doctrine2Mapping.masks.concat(Doctrine2Mapping.configurations),
                                           Doctrine2LeftOut(), function (path) {
        return Doctrine2IsAnyConfiguration(Doctrine2Kind(path), path);
    });
    // The PHP files are scanned at once, on a few threads; each answer is taken where the loop
    // below meets its file, so that what the scans report comes in the same order.
    var kinds = [];
    var scannedPaths = [];
    var scanIndexes = [];
    for (var c = 0; c < candidates.length; ++c) {
        kinds.push(Doctrine2Kind(candidates[c]));
        scanIndexes.push(scannedPaths.length);
        if (Doctrine2Scanned(kinds[c], candidates[c]))
            scannedPaths.push(candidates[c]);
    }
    var scans = scannedPaths.length > 0 ? Doctrine2Detector().ScanFiles(scannedPaths) : null;
    var kept = [];
    var mappingFiles = false;
    // The short names of the classes that mapping files map, each as "|name|": a PHP file of
    // that name outside an Entity folder (a bundle's Model) tells their hierarchy too.
    var mappedNames = "|";
    for (var i = 0; i < candidates.length; ++i) {
        var kind = kinds[i];
        var index = scanIndexes[i];
        var verdict = Doctrine2Verdict(kind, candidates[i], function () {
            return scans.Take(index);
        });
        var keep = "";
        if (verdict === null) {
            if (kind === "php")
                keep = Doctrine2InEntityFolder(candidates[i]) ? "class" : "named";
        } else if (verdict.skip) {
            TolviImport.Skip(candidates[i], TolviImport.ReadFailure(candidates[i], verdict.skip));
        } else if (verdict.leaveOut) {
            TolviImport.LeaveOut(candidates[i], verdict.leaveOut);
        } else {
            keep = true;
            mappingFiles = mappingFiles || kind === "yaml" || kind === "xml";
            var mapped = Doctrine2MappedShortName(kind, candidates[i]);
            if (mapped !== "")
                mappedNames += mapped + "|";
        }
        kept.push(keep);
    }
    // The classes of an application mapped by files are read only beside those files.
    var files = [];
    for (var j = 0; j < candidates.length; ++j) {
        if (kept[j] === true || (kept[j] === "class" && mappingFiles) ||
            (kept[j] === "named" && Doctrine2NamedByMapping(candidates[j], mappedNames)))
            files.push(candidates[j]);
    }
    return files;
}

// The syntax trees of the PHP files, each reduced to its classes and wrapped as a source of
// its bundle, read on a few threads: a CPhpTransformedSources whose Take(i) gives the wrapped
// file of paths[i] (valid while the object lives), "" for a file without "<?php", or fails
// with the reason why the file could not be read.
function Doctrine2ReadClasses(paths) {
    var manipulator = new CPhpManipulator();
    manipulator.RegisterDefaultNamespaceForAnnotations(Doctrine2Mapping.namespace,
                                                       Doctrine2DefaultAnnotations());
    // The reducing stylesheet wraps too, in the same pass over the tree. What it drops is not
    // written into the trees at all: its layout elements and the attributes it never copies.
    var wrapping = { stylesheet: Doctrine2Mapping.stylesheets.ast, parameters: [],
                     leaveOut: Doctrine2Mapping.astLeftOut, keep: Doctrine2Mapping.astKept };
    for (var i = 0; i < paths.length; ++i) {
        var parameters = TolviImport.WrapParameters(paths[i], Doctrine2Bundle(paths[i]));
        parameters.wrap = "yes";
        wrapping.parameters.push(parameters);
    }
    return manipulator.TransformSourceFiles(paths, "", wrapping);
}

// The doctrine-mapping documents that the stylesheet makes of the merged sources, pushed onto
// mappings; in parts side by side, each of a share of the sources, when inParts is true.
function Doctrine2Mappings(sources, stylesheet, mappings, inParts) {
    var count = sources.length;
    var merged = TolviImport.MergeSources(sources);
    TolviImport.Release(sources);
    var made = inParts ? MLTools.XslTransformDocumentInParts(merged, stylesheet, {}, count)
                       : [MLTools.XslTransformDocument(merged, stylesheet)];
    merged.Free();
    for (var i = 0; i < made.length; ++i)
        mappings.push(made[i]);
}

// The YAML file in its XML form, wrapped as a source of the bundle; the XML form is kept
// alive in documents.
function Doctrine2WrappedYaml(path, bundle, documents) {
    var converted = new CTemporaryFile("doctrine2", ".xml");
    MLTools.ConvertYamlToXml(path, converted.GetFileName());
    documents.push(converted);
    return TolviImport.WrapSource(converted.GetFileName(), path, bundle);
}

// The merged mappings completed as Doctrine completes its metadata (class hierarchy, traits'
// and superclasses' members once, association targets of interfaces, default inheritance),
// with a warning for each thing it could not resolve. In parts side by side, each writing a share
// of the merged documents, for as many items; as with the project, on as many workers as there
// are.
function Doctrine2Resolved(merged, items) {
    var resolved = MLTools.XslTransformDocumentJoined(merged, Doctrine2Mapping.stylesheets.resolve,
                                                      {}, items, 0);
    // Its warnings, the project and the renamed entities read it: its file is parsed once.
    resolved.Read();
    Doctrine2Warn(resolved, "/*/*[local-name()='notices']/@text");
    return resolved;
}

// Traces the lines of the text that the XPath selects in the document, one warning each.
function Doctrine2Warn(document, xpath) {
    Doctrine2WarnLines(TolviImport.ReadValues(document, { text: xpath }).text);
}

// Traces each line of the text as a warning; nothing for the empty text.
function Doctrine2WarnLines(text) {
    if (text === "")
        return;
    var lines = String(text).split("\n");
    for (var i = 0; i < lines.length; ++i)
        TolviImport.Warn(lines[i]);
}

// The warnings of every field that the project loader would add without a type to the
// document, as lines of one text.
function Doctrine2StubFields(document) {
    var stubs = MLTools.XslTransformDocument(document, Doctrine2Mapping.stylesheets.stubs);
    var text = TolviImport.ReadValues(stubs, { text: "/stubs/@text" }).text;
    stubs.Free();
    return text;
}

// Whether the project document may hold an entity that the project stylesheet renamed: one
// whose name is not the last part of its class name. A renamed entity's name is never that, and
// it holds "_" (module, "_", short name), so without such an entity the list of renamed
// entities, another run over the whole mappings, would be empty.
function Doctrine2MayHaveRenamed(document) {
    var own = "not(contains(../../@name, '\\')) and (. = ../../@name or " +
        "substring(., string-length(.) - string-length(../../@name)) = concat('\\', ../../@name))";
    var classes = "/tabula/module/entity[contains(@name, '_')]/orm-attributes/" +
        "attribute[@name = 'class']";
    var other = TolviImport.ReadValues(document, { any: classes + "[not(" + own + ")]/@name" });
    return other.any !== "";
}

// Imports the sources into the project.
function Doctrine2Import(project, files) {
    var mappings = [];
    var yamls = [];
    var classes = [];
    var configurations = [];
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
        var gone = false;
        var failure = TolviImport.Attempt(function () {
            // The YAML tools read a missing file as an empty one. A class's tree is taken in
            // its turn whatever became of its file.
            if (kind !== "php" && !FileTools.ExistsFile(path))
                gone = true;
            else if (kind === "yaml" || kind === "configuration-yaml")
                source = Doctrine2WrappedYaml(path, bundle, documents);
            else if (kind === "xml" || kind === "configuration-xml")
                source = TolviImport.WrapSource(path, path, bundle);
            else
                tree = trees.Take(read++);
        });
        // A scan that fails gives its reason and line in failure.
        if (gone)
            failure = "the file is gone";
        else if (failure === "" && tree === "")
            failure = "the PHP parser finds no \"<?php\" tag in it";
        if (failure !== "") {
            TolviImport.Skip(path, TolviImport.ReadFailure(path, failure));
            continue;
        }
        if (kind === "yaml")
            yamls.push(source);
        else if (kind === "xml")
            mappings.push(source);
        else if (kind === "configuration-yaml" || kind === "configuration-xml")
            configurations.push(source);
        else
            classes.push(tree);
    }
    var imported = mappings.length + yamls.length + classes.length + configurations.length;
    if (yamls.length > 0)
        Doctrine2Mappings(yamls, Doctrine2Mapping.stylesheets.yaml, mappings, false);
    // After the mapping files: a class that both describe is taken from its mapping file.
    if (classes.length > 0)
        Doctrine2Mappings(classes, Doctrine2Mapping.stylesheets.annotations, mappings, true);
    if (configurations.length > 0)
        Doctrine2Mappings(configurations, Doctrine2Mapping.stylesheets.configuration, mappings,
                          false);
    var all = TolviImport.MergeSources(mappings);
    TolviImport.Release(mappings);
    var merged = Doctrine2Resolved(all, imported);
    all.Free();
    // In parts side by side, each writing the modules of its share, joined into one project.
    // Every part makes the records of all classes again, about two fifths of a whole run: on
    // eight processors eight parts still finish sooner than four, at a few megabytes more.
    var document = MLTools.XslTransformDocumentJoined(merged, Doctrine2Mapping.stylesheets.project,
                                                      {}, imported, 0, ".tabula2");
    // The stub fields and the renamed entities are read from the tree while it is held.
    var stubFields = Doctrine2StubFields(document);
    var renamed = Doctrine2MayHaveRenamed(document);
    if (renamed) {
        // The tree goes before the renamed entities are listed, so that the large trees are
        // not held side by side longer: written first, the loader reads its file.
        document.GetFileName();
        document.Free();
        TolviImport.ReportRenamed(merged, { stylesheet: Doctrine2Mapping.stylesheets.project });
    }
    merged.Free();
    Doctrine2WarnLines(stubFields);
    // Its file is written as before; the loader takes the tree instead of reading it back.
    project.LoadProjectDocument(document);
    TolviImport.Operation("Imported [" + imported + "] of [" + files.length + "] schema files");
    ImportReport.Finish(imported);
}
