// Propel: the schema.xml files of an application (also the config/*schema.xml of Symfony 1
// applications and plugins) and their import into the project through
// stylesheets/propel-to-project.xsl. Built on the shared library of scripts/common.js.
var PropelSchemas = {
    kind: "a Propel <database>",
    root: "database",
    masks: ["*schema.xml"],
    values: {
        "package": "/database/@package",
        "namespace": "/database/@namespace",
        "name": "/database/@name"
    },
    // One module per package; else the last part of the namespace; else the database's name.
    module: function (values) {
        return TolviImport.FirstFilled(values["package"],
                                       TolviImport.LastNamespacePart(values["namespace"]),
                                       values["name"], "Main");
    },
    stylesheet: "gfs://stylesheets/propel-to-project.xsl",
    format: "propel-xml",
    leftOut: { masks: ["*schema.xml"], kinds: [{ one: "schema file", many: "schema files" }] }
};

// The Propel schemas below the folder, as absolute paths.
function PropelScan(directory) {
    return TolviImport.Scan(String(directory), PropelSchemas);
}

// Imports the schemas into the project.
function PropelImport(project, files) {
    TolviImport.ImportSchemas(project, files, PropelSchemas);
}
