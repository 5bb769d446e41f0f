// Doctrine 1: finds the schema files of an application and of its plugins ("schema.yml"
// anywhere, every "*.yml" of a "config/doctrine" folder) and turns them, merged, into one
// project document that the project loads.

var DoctrineSettings = {
    excludedFolders: ['vendor', 'cache', '.git', '.svn', 'node_modules', 'tests'],
    stylesheets: {
        tag: 'gfs://stylesheets/doctrine2-source-tag.xsl',
        project: 'gfs://stylesheets/doctrine-schema-to-project.xsl'
    }
};

function DoctrineWarn(file, reason) {
    var text = 'Skipping [' + file + ']: ' + reason;
    MessageCenter.ProgressSetMessage('status', text);
    MessageCenter.Trace(text);
}

function DoctrineIsSchemaName(file) {
    var parts = file.split('/');
    var name = parts[parts.length - 1];
    if (name.toLowerCase() === 'schema.yml')
        return true;
    return parts.length >= 3 && parts[parts.length - 3] === 'config' &&
        parts[parts.length - 2] === 'doctrine' && /\.yml$/i.test(name);
}

// The folder of the plugin that holds the file ("plugins/<name>/..."), or ''.
function DoctrinePlugin(file) {
    var parts = file.split('/');
    for (var i = parts.length - 2; i > 0; --i) {
        if (parts[i - 1] === 'plugins')
            return parts[i];
    }
    return '';
}

function DoctrineScan(dir) {
    var enumerator = new CFileEnumerator();
    enumerator.AddFileMask('*.yml', CFileEnumerator.MASK_WILDCARD, CFileEnumerator.FILE_INCLUDE);
    var excluded = DoctrineSettings.excludedFolders;
    for (var e = 0; e < excluded.length; ++e) {
        var name = excluded[e].replace(/\./g, '\\.');
        enumerator.AddDirMask('^(?:' + name + ')$', CFileEnumerator.MASK_REGEX, CFileEnumerator.FILE_EXCLUDE);
        enumerator.AddDirMask('^(?:' + name.charAt(0).toUpperCase() + name.substring(1) + '|' +
                              name.toUpperCase() + ')$', CFileEnumerator.MASK_REGEX,
                              CFileEnumerator.FILE_EXCLUDE);
    }
    enumerator.Enumerate(String(dir), true);
    var found = enumerator.GetFoundFiles(true);
    var files = [];
    for (var i = 0; i < found.length; ++i) {
        var file = String(found[i]);
        // Other YAML files of an application (settings, routing) are not offered at all.
        if (!DoctrineIsSchemaName(file))
            continue;
        var models = { model: "/*/*[*[local-name()='element'][@name='columns' or " +
                              "@name='tableName' or @name='inheritance']]/@name" };
        MLTools.YamlReadValues(file, models);
        if (models.model !== '')
            files.push(file);
        else
            DoctrineWarn(file, 'no model with columns, tableName or inheritance in it');
    }
    return files;
}

function DoctrineImport(project, files) {
    var temporary = new CTemporaryDirectory('doctrine');
    var dir = String(temporary.GetDirectoryPath());
    var schemas = [];
    for (var i = 0; i < files.length; ++i) {
        var file = String(files[i]);
        var yaml = dir + '/yaml' + i + '.xml';
        var tagged = dir + '/schema' + i + '.xml';
        MLTools.ConvertYamlToXml(file, yaml);
        MLTools.XslTransformation(yaml, DoctrineSettings.stylesheets.tag, tagged,
                                  { file: file, folder: String(FileTools.GetPathFromFullFileName(file)),
                                    bundle: DoctrinePlugin(file), format: 'doctrine-yaml' });
        schemas.push(tagged);
    }
    MLTools.XmlMergeFiles(schemas, dir + '/schemas.xml');
    MLTools.XslTransformation(dir + '/schemas.xml', DoctrineSettings.stylesheets.project,
                              dir + '/project.tabula2');
    MessageCenter.ProgressSetMessage('operation', 'Imported ' + files.length + ' of ' + files.length +
                                     ' schema files');
    project.LoadProject(dir + '/project.tabula2');
}
