// Doctrine 1: the schema files of an application and of its plugins ("schema.yml" anywhere,
// every "*.yml" of a "config/doctrine" folder) and their import into the project through
// stylesheets/doctrine-schema-to-project.xsl. Built on the shared library of scripts/common.js.
var DoctrineSchemas = {
    kind: "a Doctrine schema",
    root: "YAML",
    masks: ["*.yml"],
    // The XML form of the YAML file, when it holds a model; the scan's own, where it made one.
    prepare: function (path) {
        var scanned = DoctrineSchemas.scanned[String(path)];
        if (scanned !== undefined) {
            delete DoctrineSchemas.scanned[String(path)];
            return scanned;
        }
        var xml = DoctrineSchemas.converted[String(path)];
        if (xml !== undefined) {
            delete DoctrineSchemas.converted[String(path)];
        } else {
            xml = new CTemporaryFile("doctrine", ".xml");
            MLTools.ConvertYamlToXml(path, xml.GetFileName());
        }
        var models = TolviImport.ReadValues(xml.GetFileName(), {
            model: "/*/*[*[local-name()='element'][@name='columns' or @name='tableName' or " +
                   "@name='inheritance']]/@name"
        });
        if (models.model === "")
            return { leaveOut: "no model with columns, tableName or inheritance in it" };
        return { file: xml };
    },
    // The prepared files of the schemas the scan kept, by path, each handed once to the
    // import: converting each file a second time took a large application's import a quarter of
    // its time.
    scanned: {},
    // The XML forms converted side by side before the scan reads them, by path.
    converted: {},
    values: {},
    // The plugin that holds the file, else the file's name; a model's package comes first.
    module: function (values, path) {
        var parts = String(path).split("/");
        for (var i = parts.length - 2; i > 0; --i) {
            if (parts[i - 1] === "plugins")
                return parts[i];
        }
        var name = parts[parts.length - 1];
        return name.indexOf(".") > 0 ? name.substring(0, name.indexOf(".")) : name;
    },
    stylesheet: "gfs://stylesheets/doctrine-schema-to-project.xsl",
    format: "doctrine-yaml",
    // Every entity is named after its model.
    renames: false
};

function DoctrineIsSchemaName(path) {
    var parts = path.split("/");
    var name = parts[parts.length - 1];
    if (name.toLowerCase() === "schema.yml")
        return true;
    return parts.length >= 3 && parts[parts.length - 3] === "config" &&
        parts[parts.length - 2] === "doctrine" && /\.yml$/i.test(name);
}

// The schema files below the folder, as absolute paths. Other YAML files of an application
// (settings, routing) are no candidates at all.
function DoctrineScan(directory) {
    var candidates = TolviImport.FindFiles(String(directory), DoctrineSchemas.masks, {
        masks: DoctrineSchemas.masks,
        kinds: [{ one: "schema file", many: "schema files" }],
        kind: function (path) { return DoctrineIsSchemaName(path) ? 0 : -1; }
    });
    // Converted on a few threads first: one after the other, the conversions were most of a
    // large application's scan.
    var schemas = [];
    var outputs = [];
    var xmls = [];
    for (var k = 0; k < candidates.length; ++k) {
        if (!DoctrineIsSchemaName(candidates[k]))
            continue;
        var xml = new CTemporaryFile("doctrine", ".xml");
        schemas.push(String(candidates[k]));
        outputs.push(xml.GetFileName());
        xmls.push(xml);
    }
    var done = schemas.length > 1 ? MLTools.ConvertYamlFilesToXml(schemas, outputs) : [];
    for (var m = 0; m < done.length; ++m) {
        if (done[m] === true)
            DoctrineSchemas.converted[schemas[m]] = xmls[m];
    }
    var files = [];
    for (var i = 0; i < candidates.length; ++i) {
        var path = candidates[i];
        if (!DoctrineIsSchemaName(path))
            continue;
        var reason = TolviImport.Unwritable(path);
        var prepared = {};
        if (reason === "")
            reason = TolviImport.Attempt(function () { prepared = DoctrineSchemas.prepare(path); });
        if (reason !== "")
            TolviImport.Skip(path, TolviImport.ReadFailure(path, reason));
        else if (prepared.leaveOut)
            TolviImport.LeaveOut(path, prepared.leaveOut);
        else {
            DoctrineSchemas.scanned[String(path)] = prepared;
            files.push(path);
        }
    }
    return files;
}

// Imports the schemas into the project.
function DoctrineImport(project, files) {
    TolviImport.ImportSchemas(project, files, DoctrineSchemas);
}
