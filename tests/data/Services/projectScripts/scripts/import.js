// Import functions: each receives the project object and the array of schema files.
loadedFiles.push("import.js");
var lastImport = null;

// Loads the generated document, as the framework imports do; the load names the project after
// its temporary file.
function ImportFiles(project, files) {
    lastImport = files.length + ":" + files.join(",");
    project.LoadProject("/generated/import.tabula2");
}

// A failed load that the script catches still fails the import.
function ImportCatchingFailure(project, files) {
    try {
        project.LoadProject("/generated/fail.tabula2");
    } catch (e) {
        lastImport = "caught " + e;
    }
}

function ImportThrowingText(project, files) {
    project.LoadProject("/generated/import.tabula2");
    throw "import gave up";
}

function ImportWorkbench(project, path) {
    lastImport = "workbench " + path;
    project.LoadProject("/generated/workbench.tabula2");
}
