// Scan and import of the export test's framework.

function E2EScan(directory) {
    return [directory + "/model.tabula2"];
}

function E2EImport(project, files) {
    var document = new CTemporaryFile("e2e", ".tabula2");
    FileTools.CopyFile(files[0], document.GetFileName());
    project.LoadProject(document.GetFileName());
}
