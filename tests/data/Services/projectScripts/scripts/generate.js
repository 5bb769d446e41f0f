// The "Generated" framework: the schema files of the source directory become one project
// document, which the import loads as the framework imports do; the export reports one entry
// for each module of the project.
function ScanSchemas(directory) {
    var enumerator = new CFileEnumerator();
    enumerator.AddFileMask("*.schema.xml", CFileEnumerator.MASK_WILDCARD,
                           CFileEnumerator.FILE_INCLUDE);
    enumerator.Enumerate(directory);
    return enumerator.GetFoundFiles();
}

function ImportSchemas(project, files) {
    var merged = new CTemporaryFile("schemas", ".xml");
    MLTools.XmlMergeFiles(files, merged.GetFileName());
    var document = new CTemporaryFile("import", ".tabula2");
    MLTools.XslTransformation(merged.GetFileName(), "gfs://scripts/schema2project.xsl",
                              document.GetFileName());
    project.LoadProject(document.GetFileName());
}

// Saves the project beside the schemas, as one file without visual data.
var lastExport = null;
function SaveCopy(project, file) {
    project.SaveProjectToSpecificFile(file, false);
}

// The entries of the export report, one of each kind, and what is no entry.
function ExportSchemas(project, directory, flag) {
    lastExport = directory + ":" + flag;
    return {
        user: { status: "new", filename: directory + "/schema/User.php" },
        blog: { status: "updated", filename: directory + "/schema/Blog.php" },
        tag: { status: "missing-settings", filename: directory + "/Tag.php" },
        post: { status: "equal", filename: directory + "/schema/Post.php" },
        odd: { status: "New", filename: directory + "/Odd.php" },
        count: 5,
        note: "not an entry"
    };
}

function ExportNothing(project, directory, flag) {
    return "done";
}
