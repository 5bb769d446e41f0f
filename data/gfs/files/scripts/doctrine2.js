// Doctrine 2: finds the mapping files (YAML, XML) and the annotated PHP classes of an
// application, brings each into Doctrine 2's XML mapping vocabulary and turns all of them,
// merged, into one project document that the project loads.

var Doctrine2Settings = {
    mappingNamespace: 'Doctrine\\ORM\\Mapping',
    // Every annotation of the mapping namespace, so that unprefixed names resolve to it.
    annotations: 'Entity,MappedSuperclass,Embeddable,Embedded,Table,Index,UniqueConstraint,' +
        'Column,Id,GeneratedValue,SequenceGenerator,Version,ManyToOne,OneToOne,OneToMany,' +
        'ManyToMany,JoinColumn,JoinColumns,JoinTable,InheritanceType,DiscriminatorColumn,' +
        'DiscriminatorMap,OrderBy,HasLifecycleCallbacks,Cache',
    classAnnotations: ['Entity', 'MappedSuperclass', 'Embeddable'],
    excludedFolders: ['vendor', 'cache', '.git', '.svn', 'node_modules', 'tests'],
    // The whole file: licence headers easily pass the detector's default length.
    maximumScanLength: 1024 * 1024,
    stylesheets: {
        tag: 'gfs://stylesheets/doctrine2-source-tag.xsl',
        annotations: 'gfs://stylesheets/doctrine2-annotations-to-mapping.xsl',
        yaml: 'gfs://stylesheets/doctrine2-yaml-to-mapping.xsl',
        project: 'gfs://stylesheets/doctrine2-mapping-to-project.xsl'
    }
};

function Doctrine2Warn(file, reason) {
    var text = 'Skipping [' + file + ']: ' + reason;
    MessageCenter.ProgressSetMessage('status', text);
    MessageCenter.Trace(text);
}

function Doctrine2EndsWith(text, ending) {
    return text.length >= ending.length &&
        text.substring(text.length - ending.length).toLowerCase() === ending;
}

// 'php', 'yaml', 'xml' or '' by the file's name.
function Doctrine2Kind(file) {
    if (Doctrine2EndsWith(file, '.dcm.yml') || Doctrine2EndsWith(file, '.orm.yml'))
        return 'yaml';
    if (Doctrine2EndsWith(file, '.dcm.xml') || Doctrine2EndsWith(file, '.orm.xml'))
        return 'xml';
    if (Doctrine2EndsWith(file, '.php'))
        return 'php';
    return '';
}

// The folder of the file and the innermost folder above it whose name ends in "Bundle".
function Doctrine2Source(file) {
    var parts = file.split('/');
    parts.pop();
    var bundle = '';
    for (var i = parts.length - 1; i >= 0 && bundle === ''; --i) {
        if (parts[i].length > 6 && parts[i].substring(parts[i].length - 6) === 'Bundle')
            bundle = parts[i];
    }
    return { folder: parts.join('/'), bundle: bundle };
}

function Doctrine2Detector() {
    var detector = new CProgramAnnotationsDetector();
    detector.RegisterDefaultNamespaceForAnnotations(Doctrine2Settings.mappingNamespace,
                                                    Doctrine2Settings.annotations);
    var searched = [];
    // A fully qualified annotation keeps its leading backslash in the detector.
    for (var i = 0; i < Doctrine2Settings.classAnnotations.length; ++i) {
        var name = Doctrine2Settings.mappingNamespace + '\\' + Doctrine2Settings.classAnnotations[i];
        searched.push(name, '\\' + name);
    }
    detector.InsertSearchedAnnotations(searched.join(','));
    detector.SetMaximumScanLength(Doctrine2Settings.maximumScanLength);
    return detector;
}

// Why the file is no Doctrine 2 source, or '' when it is one. A mapping file that does not
// parse fails here with the markup layer's message.
function Doctrine2Refusal(kind, file, detector) {
    if (kind === 'yaml') {
        var yaml = { type: "/*/*/*[local-name()='element'][@name='type']" +
                           "[.='entity' or .='mappedSuperclass' or .='embeddable']" };
        MLTools.YamlReadValues(file, yaml);
        return yaml.type !== '' ? '' : 'no entity, mapped superclass or embeddable in it';
    }
    if (kind === 'xml') {
        var xml = { root: "/*[local-name()='doctrine-mapping']/*[1]/@name" };
        MLTools.XmlReadValues(file, xml);
        return xml.root !== '' ? '' : 'its root is no doctrine-mapping with a class';
    }
    if (kind === 'php')
        return detector.ScanFile(file) ? '' : null;
    return 'not a Doctrine 2 mapping file';
}

function Doctrine2Scan(dir) {
    var enumerator = new CFileEnumerator();
    var masks = ['*.dcm.yml', '*.orm.yml', '*.dcm.xml', '*.orm.xml', '*.php'];
    for (var m = 0; m < masks.length; ++m)
        enumerator.AddFileMask(masks[m], CFileEnumerator.MASK_WILDCARD, CFileEnumerator.FILE_INCLUDE);
    var excluded = Doctrine2Settings.excludedFolders;
    for (var e = 0; e < excluded.length; ++e) {
        var name = excluded[e].replace(/\./g, '\\.');
        enumerator.AddDirMask('^(?:' + name + ')$', CFileEnumerator.MASK_REGEX, CFileEnumerator.FILE_EXCLUDE);
        enumerator.AddDirMask('^(?:' + name.charAt(0).toUpperCase() + name.substring(1) + '|' +
                              name.toUpperCase() + ')$', CFileEnumerator.MASK_REGEX,
                              CFileEnumerator.FILE_EXCLUDE);
    }
    enumerator.Enumerate(String(dir), true);
    var found = enumerator.GetFoundFiles(true);
    var detector = Doctrine2Detector();
    var files = [];
    for (var i = 0; i < found.length; ++i) {
        var file = String(found[i]);
        var refusal = Doctrine2Refusal(Doctrine2Kind(file), file, detector);
        // A PHP file without Doctrine annotations is left out silently.
        if (refusal === '')
            files.push(file);
        else if (refusal !== null)
            Doctrine2Warn(file, refusal);
    }
    return files;
}

function Doctrine2Tag(input, output, file, format) {
    var source = Doctrine2Source(file);
    MLTools.XslTransformation(input, Doctrine2Settings.stylesheets.tag, output,
                              { file: file, folder: source.folder, bundle: source.bundle,
                                format: format });
}

function Doctrine2Import(project, files) {
    var temporary = new CTemporaryDirectory('doctrine2');
    var dir = String(temporary.GetDirectoryPath());
    var mappings = [];
    var yamls = [];
    var asts = [];
    var imported = 0;
    for (var i = 0; i < files.length; ++i) {
        var file = String(files[i]);
        var kind = Doctrine2Kind(file);
        var tagged = dir + '/source' + i + '.xml';
        if (kind === 'yaml') {
            var yaml = dir + '/yaml' + i + '.xml';
            MLTools.ConvertYamlToXml(file, yaml);
            Doctrine2Tag(yaml, tagged, file, 'doctrine2-yaml');
            yamls.push(tagged);
        } else if (kind === 'xml') {
            Doctrine2Tag(file, tagged, file, 'doctrine2-xml');
            mappings.push(tagged);
        } else if (kind === 'php') {
            var manipulator = new CPhpManipulator();
            manipulator.RegisterDefaultNamespaceForAnnotations(Doctrine2Settings.mappingNamespace,
                                                               Doctrine2Settings.annotations);
            if (!manipulator.ParseSourceFile(file)) {
                Doctrine2Warn(file, 'the PHP parser cannot parse it');
                continue;
            }
            manipulator.OptimizeAstTree();
            var ast = dir + '/ast' + i + '.xml';
            manipulator.SaveAstFile(ast);
            Doctrine2Tag(ast, tagged, file, 'doctrine2-annotations');
            asts.push(tagged);
        } else {
            Doctrine2Warn(file, 'not a Doctrine 2 mapping file');
            continue;
        }
        ++imported;
    }
    if (yamls.length > 0) {
        MLTools.XmlMergeFiles(yamls, dir + '/yaml.xml');
        MLTools.XslTransformation(dir + '/yaml.xml', Doctrine2Settings.stylesheets.yaml,
                                  dir + '/yaml-mapping.xml');
        mappings.push(dir + '/yaml-mapping.xml');
    }
    // After the mapping files: a class that both describe is taken from its mapping file.
    if (asts.length > 0) {
        MLTools.XmlMergeFiles(asts, dir + '/annotations.xml');
        MLTools.XslTransformation(dir + '/annotations.xml', Doctrine2Settings.stylesheets.annotations,
                                  dir + '/annotations-mapping.xml');
        mappings.push(dir + '/annotations-mapping.xml');
    }
    MLTools.XmlMergeFiles(mappings, dir + '/mappings.xml');
    MLTools.XslTransformation(dir + '/mappings.xml', Doctrine2Settings.stylesheets.project,
                              dir + '/project.tabula2');
    MLTools.XslTransformation(dir + '/mappings.xml', Doctrine2Settings.stylesheets.project,
                              dir + '/renames.xml', { report: 'renames' });
    var renames = { text: '/renames' };
    MLTools.XmlReadValues(dir + '/renames.xml', renames);
    if (renames.text !== '')
        MessageCenter.Trace('Entity names taken by another class, the module prefixed: ' + renames.text);
    MessageCenter.ProgressSetMessage('operation', 'Imported ' + imported + ' of ' + files.length +
                                     ' schema files');
    project.LoadProject(dir + '/project.tabula2');
}
