// The import library that every framework's scan and import scripts share.
//
// The rules it keeps for all importers:
// - The scan walks the application's folder, leaving out the folders of libraries, caches,
//   version control and tests below it (the folder itself is read whatever its name), and
//   answers absolute paths.
// - A file the import can't use is skipped with one warning on standard error ("Skipping
//   [path]: reason", through ImportReport) and the import goes on: a file or folder that can't
//   be read, a file that is no regular file or is larger than the size setting, a path that the
//   markup tools can't open or no project document can hold, a schema or source that does not
//   parse (the parser's words and line in the reason). A file that is not of the framework's
//   kind is left out with a line on "status" only. A left-out folder that holds files of the
//   framework's kind, by their names, is named once on standard error.
// - Every line that says the drawing differs from the application (a file skipped, a folder,
//   association or option left out, a placeholder entity, a field without a type) is a warning
//   on standard error, given once however many steps meet it; lines that only inform (a name
//   taken and changed) go to "status". The end of an import says how many files were read, how
//   many skipped and how many warnings were given.
// - Files are written only by the markup tools: every source is wrapped with what the script
//   knows of it (import-source.xsl), the sources are merged, and the framework's stylesheet
//   turns them into one project document, with computed values passed as parameters. Between
//   these steps the documents stay trees (CHeldXmlDocument); a file is written only where its
//   name is asked for.
// - The import loads that document with project.LoadProjectDocument(document), which writes
//   its file and hands the tree to the loader, and lets its failure pass.
//
// Names from disk may hold characters that stand for bytes that are not UTF-8: they are handed
// on unchanged, and still name the same file wherever they go.
var TolviImport = (function () {
    // Folders never walked below the scanned one, whatever their case: test doubles and
    // fixtures there are no part of the application's model.
    var EXCLUDED_FOLDERS = ["vendor", "cache", ".git", ".svn", "node_modules", "test", "tests"];
    // Left-out folders that are never looked into for files of the framework's kind: version
    // control's and npm's own, which never hold the application's sources.
    var UNSURVEYED_FOLDERS = [".git", ".svn", "node_modules"];
    var SOURCE_STYLESHEET = "gfs://stylesheets/import-source.xsl";
    // Characters that XML 1.0 can't carry, so no project document can name such a path.
    var NOT_XML = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/;

    function status(text) {
        MessageCenter.ProgressSetMessage("status", text);
    }

    function operation(text) {
        MessageCenter.ProgressSetMessage("operation", text);
    }

    // A file that can't be used: one warning, counted.
    function skip(path, reason) {
        ImportReport.Skip(String(path), String(reason));
    }

    // A line that says where the drawing differs from the application: a warning, counted,
    // once however often it is given.
    function warn(text) {
        ImportReport.Warn(String(text));
    }

    // A file that is not of the framework's kind.
    function leaveOut(path, reason) {
        status("Skipping [" + path + "]: " + reason);
    }

    // Why reading the file failed: that it is gone, when it was removed after the scan found
    // it (the tools' own words then name some other fault), else the tool's reason.
    // A path that the file tools can't name is never asked about.
    function readFailure(path, reason) {
        if (unwritable(String(path)) === "" && !FileTools.ExistsFile(String(path)))
            return "the file is gone";
        return String(reason);
    }

    // Runs the body, which reads one input; the reason why the input can't be read when a tool
    // failed on it, else "". Any other failure goes on up.
    function attempt(body) {
        try {
            body();
            return "";
        } catch (error) {
            var failure = ScriptFailure.Take();
            if (failure === null)
                throw error;
            return String(failure.reason);
        }
    }

    function filled(text) {
        return text !== undefined && text !== null && String(text) !== "" &&
            String(text) !== "(NULL)";
    }

    // The first argument that holds a text, else the empty text.
    function firstFilled() {
        for (var i = 0; i < arguments.length; ++i) {
            if (filled(arguments[i]))
                return String(arguments[i]);
        }
        return "";
    }

    // "Acme\Shop\Model" and "acme.shop.model" both give the last part.
    function lastNamespacePart(namespace) {
        if (!filled(namespace))
            return "";
        var parts = String(namespace).split(/[\\.]/);
        for (var i = parts.length - 1; i >= 0; --i) {
            if (parts[i] !== "")
                return parts[i];
        }
        return "";
    }

    // The folder that holds a file, as the module's import path.
    function folderOf(path) {
        return String(FileTools.GetPathFromFullFileName(String(path)));
    }

    // Why the markup tools can't read the path or no project document could name it, or the
    // empty text.
    function unwritable(path) {
        if (NOT_XML.test(path))
            return "its path holds characters that XML can't carry";
        // The file tools read "\\" as a folder separator, so they would open another file.
        if (String(path).indexOf("\\") >= 0)
            return "its path holds \"\\\", which the file tools read as a folder separator";
        // The markup tools read "$name" in a path as a variable, and there are none.
        if (String(path).indexOf("$") >= 0)
            return "its path holds \"$\", which the markup tools read as a variable";
        return "";
    }

    // An enumerator of the regular files of the masks that can be read, leaving out the
    // excluded folders.
    function newEnumerator(masks) {
        var enumerator = new CFileEnumerator();
        enumerator.SetReadableFilesOnly();
        for (var i = 0; i < EXCLUDED_FOLDERS.length; ++i)
            enumerator.AddDirMask(EXCLUDED_FOLDERS[i], CFileEnumerator.MASK_WILDCARD,
                                  CFileEnumerator.FILE_EXCLUDE);
        for (var j = 0; j < masks.length; ++j)
            enumerator.AddFileMask(masks[j], CFileEnumerator.MASK_WILDCARD,
                                   CFileEnumerator.FILE_INCLUDE);
        return enumerator;
    }

    function lastPart(path) {
        var text = String(path);
        return text.substring(text.lastIndexOf("/") + 1);
    }

    // Whether the left-out folder is looked into: not version control's or npm's, and not
    // Composer's vendor folder (beside a composer.json, or holding the list of what Composer
    // installed), whose packages are third-party code with mappings of their own (their
    // tests, their examples) that are no part of the application's, and can hold tens of
    // thousands of files.
    function surveyed(folder) {
        var name = lastPart(folder).toLowerCase();
        if (UNSURVEYED_FOLDERS.indexOf(name) >= 0)
            return false;
        if (name !== "vendor")
            return true;
        var parent = folder.substring(0, folder.lastIndexOf("/"));
        return !FileTools.ExistsFile(parent + "/composer.json") &&
            !FileTools.ExistsFile(folder + "/composer/installed.json");
    }

    // "1 schema file", "2 model files and 1 schema file": the counts of the kinds found.
    function describeCounts(counts, kinds) {
        var parts = [];
        for (var i = 0; i < kinds.length; ++i) {
            if (counts[i] > 0)
                parts.push(counts[i] + " " + (counts[i] === 1 ? kinds[i].one : kinds[i].many));
        }
        return parts.join(" and ");
    }

    // Names each left-out folder below the directory that holds files of the framework's kind,
    // told by their names (and the cheap test of leftOut.kind, which reads no file whole):
    //   masks  the file names looked for
    //   kinds  [{ one: "schema file", many: "schema files" }, ...]
    //   kind   function (path) giving the index in kinds of the file's kind, or -1
    // Excluded folders inside a left-out one are not looked into: they are its own tests and
    // libraries.
    function reportLeftOut(directory, folders, leftOut) {
        var base = String(directory).replace(/\/+$/, "");
        for (var i = 0; i < folders.length; ++i) {
            var folder = String(folders[i]);
            if (!surveyed(folder))
                continue;
            var found = [];
            // A folder that can't be walked any more holds nothing to name.
            attempt(function () {
                var enumerator = newEnumerator(leftOut.masks);
                enumerator.Enumerate(folder);
                found = enumerator.GetFoundFiles(true);
            });
            var counts = [];
            for (var k = 0; k < leftOut.kinds.length; ++k)
                counts.push(0);
            var any = false;
            for (var f = 0; f < found.length; ++f) {
                var kind = leftOut.kind ? leftOut.kind(String(found[f])) : 0;
                if (kind >= 0) {
                    ++counts[kind];
                    any = true;
                }
            }
            if (!any)
                continue;
            var relative = folder.indexOf(base + "/") === 0 ? folder.substring(base.length + 1)
                                                            : folder;
            warn("Left out [" + relative + "]: " + describeCounts(counts, leftOut.kinds) +
                 " in a folder the scan skips");
        }
    }

    // The files below the folder whose names match one of the masks (wildcards, any case),
    // ordered by path. Only regular files within the size setting that can be read are found;
    // every other match, and every folder that can't be read, is skipped with its warning. With
    // leftOut (see reportLeftOut), each left-out folder that holds files of the framework's kind
    // is named.
    // quiet(path), where given, tells the refused files that are no source of the framework
    // whatever they hold (a YAML file taken only for a configuration it may hold): those are
    // left out without a warning.
    function findFiles(directory, masks, leftOut, quiet) {
        var enumerator = newEnumerator(masks);
        enumerator.Enumerate(String(directory));
        var refused = enumerator.GetRefusedEntries(true);
        for (var r = 0; r < refused.length; ++r) {
            if (!quiet || !quiet(String(refused[r].path)))
                skip(refused[r].path, refused[r].reason);
        }
        if (leftOut)
            reportLeftOut(directory, enumerator.GetLeftOutDirs(true), leftOut);
        var found = enumerator.GetFoundFiles(true);
        var files = [];
        for (var k = 0; k < found.length; ++k)
            files.push(String(found[k]));
        return files;
    }

    function isHeld(document) {
        return typeof document === "object" && document !== null &&
            typeof document.Free === "function";
    }

    // What the markup tools read for a document: a held document as it is, else the name of
    // its file (a path, or an object's GetFileName).
    function input(document) {
        if (isHeld(document))
            return document;
        if (typeof document === "object" && document !== null &&
            typeof document.GetFileName === "function")
            return String(document.GetFileName());
        return String(document);
    }

    // Drops the trees of the held documents among the list once no step reads them again.
    function release(documents) {
        for (var i = 0; i < documents.length; ++i) {
            if (isHeld(documents[i]))
                documents[i].Free();
        }
    }

    // The texts that the XPaths select in the document (a file's path, an object naming its file,
    // or a held document): an object of the same keys.
    function readValues(document, xpaths) {
        var values = {};
        for (var key in xpaths)
            values[key] = xpaths[key];
        MLTools.XmlReadValues(input(document), values);
        return values;
    }

    // The XML document of the source file at path wrapped with that path, its folder and its
    // module: a held document whose file lives as long as the object returned.
    function wrapSource(document, path, module) {
        return MLTools.XslTransformDocument(input(document), SOURCE_STYLESHEET,
                                            wrapParameters(path, module));
    }

    // The parameters of SOURCE_STYLESHEET for a source document of the path and module.
    function wrapParameters(path, module) {
        return {
            "source-path": String(path),
            "import-path": folderOf(path),
            "module": String(module)
        };
    }

    // A wrapped source in a file that another object owns and keeps.
    function heldSource(fileName) {
        var name = String(fileName);
        return { GetFileName: function () { return name; } };
    }

    // The name and namespace of the root element of a wrapped source.
    function sourceRoot(wrapped) {
        var root = readValues(wrapped, {
            name: "/import-source/@root",
            namespace: "/import-source/@root-namespace"
        });
        return { name: String(root.name), namespace: String(root.namespace) };
    }

    function describeRoot(root) {
        if (root.name === "")
            return "it has no root element";
        return "its root element is <" + root.name + ">" +
            (root.namespace !== "" ? " of the namespace " + root.namespace : "");
    }

    // The XML document that stands for a source file: the file itself, or what the
    // framework's prepare function made of it ({ file: path or temporary file },
    // { source: the file already wrapped with its path and module },
    // { skip: reason } for a file that can't be used, { leaveOut: reason } for one that is not
    // of the framework's kind).
    function prepare(path, framework) {
        var reason = unwritable(path);
        if (reason !== "")
            return { skip: reason };
        // Some tools read a missing file as an empty one.
        if (!FileTools.ExistsFile(String(path)))
            return { skip: "the file is gone" };
        if (!framework.prepare)
            return { file: path };
        var prepared = framework.prepare(path);
        if (prepared.skip || prepared.leaveOut || prepared.source)
            return prepared;
        return { file: String(prepared.file), keep: prepared.file };
    }

    // What becomes of a candidate of the scan: { skip: reason }, { leaveOut: reason } or {}
    // when it is of the framework's kind.
    function judge(path, framework) {
        var prepared = null;
        var root = null;
        var failure = attempt(function () {
            prepared = prepare(path, framework);
            if (prepared.file)
                root = sourceRoot(wrapSource(prepared.file, path, ""));
            else if (prepared.source)
                root = sourceRoot(prepared.source);
        });
        if (failure !== "")
            return { skip: failure };
        if (!prepared.file && !prepared.source)
            return prepared;
        if (root.name !== framework.root || root.namespace !== "")
            return { leaveOut: describeRoot(root) + ", not " + framework.kind };
        return {};
    }

    // The framework's candidates below the folder that are of its kind; the others are left
    // out, those that can't be used skipped with their warning.
    function scan(directory, framework) {
        var candidates = findFiles(directory, framework.masks, framework.leftOut);
        var kept = [];
        for (var i = 0; i < candidates.length; ++i) {
            var verdict = judge(candidates[i], framework);
            if (verdict.skip)
                skip(candidates[i], readFailure(candidates[i], verdict.skip));
            else if (verdict.leaveOut)
                leaveOut(candidates[i], verdict.leaveOut);
            else
                kept.push(candidates[i]);
        }
        return kept;
    }

    // The sources (held documents or objects naming their files) under one root, held.
    function mergeSources(sources) {
        return MLTools.XmlMergeDocuments(sources);
    }

    // Traces the entities that the stylesheet renamed to keep names unique in the project.
    function reportRenamed(merged, framework) {
        var report = MLTools.XslTransformDocument(input(merged), framework.stylesheet,
                                                  { "output": "renamed" });
        var any = readValues(report, { any: "/*/renamed/@name" }).any;
        if (any === "") {
            report.Free();
            return;
        }
        var items = MLTools.XmlSplitFile(report);
        report.Free();
        for (var i = 0; i < items.length; ++i) {
            var item = readValues(items[i].GetFileName(), {
                module: "/renamed/@module", table: "/renamed/@table", name: "/renamed/@name"
            });
            status("Entity of [" + item.table + "] in module [" + item.module +
                   "] named [" + item.name + "]: the name is taken by another module");
        }
    }

    // Imports the schema files with the framework's description:
    //   kind        what the warnings call a file of the framework ("a Propel <database>")
    //   masks       the file names the scan looks for (wildcards, any case)
    //   prepare     optional: function (path) giving the XML document for a source file,
    //               { file: path or temporary file }, { source: that document already wrapped
    //               (an object with GetFileName) }, { skip: reason } (it can't be used) or
    //               { leaveOut: reason } (it is not of the framework's kind)
    //   root        the name of the root element of that document (without namespace)
    //   values      XPaths of the values the module name is made of
    //   module      function (values, path) giving the module's name
    //   leftOut     optional: the files of its kind in left-out folders, for the scan to name
    //               those folders (see reportLeftOut)
    //   stylesheet  the stylesheet from merged sources to the project document
    //   format      the import format the modules record
    //   renames     optional: false where the stylesheet never renames an entity, so that its
    //               list of renamed entities, another run over the whole sources, is not made
    //   parameters  optional: further parameters of the stylesheet
    function importSchemas(project, files, framework) {
        var sources = [];
        for (var i = 0; i < files.length; ++i) {
            var path = String(files[i]);
            var prepared = null;
            var failure = attempt(function () { prepared = prepare(path, framework); });
            if (failure !== "" || prepared.skip) {
                skip(path, failure !== "" ? readFailure(path, failure) : prepared.skip);
                continue;
            }
            if (prepared.leaveOut) {
                leaveOut(path, prepared.leaveOut);
                continue;
            }
            status("Reading [" + path + "]");
            var source = null;
            var root = null;
            failure = attempt(function () {
                if (prepared.source) {
                    source = prepared.source;
                } else {
                    var module = framework.module(readValues(prepared.file, framework.values),
                                                  path);
                    source = wrapSource(prepared.file, path, module);
                }
                root = sourceRoot(source);
            });
            if (failure !== "") {
                skip(path, readFailure(path, failure));
                continue;
            }
            if (root.name !== framework.root || root.namespace !== "") {
                leaveOut(path, describeRoot(root) + ", not " + framework.kind);
                continue;
            }
            sources.push(source);
        }
        var merged = mergeSources(sources);
        release(sources);
        var parameters = { "import-format": framework.format };
        for (var name in framework.parameters || {})
            parameters[name] = framework.parameters[name];
        var document = MLTools.XslTransformDocument(merged, framework.stylesheet, parameters,
                                                    ".tabula2");
        if (framework.renames !== false)
            reportRenamed(merged, framework);
        merged.Free();
        // Its file is written as before; the loader takes the tree instead of reading it back.
        project.LoadProjectDocument(document);
        operation("Imported [" + sources.length + "] of [" + files.length + "] schema files");
        ImportReport.Finish(sources.length);
    }

    return {
        EXCLUDED_FOLDERS: EXCLUDED_FOLDERS,
        Status: status,
        Operation: operation,
        Skip: skip,
        Warn: warn,
        LeaveOut: leaveOut,
        ReadFailure: readFailure,
        Attempt: attempt,
        FirstFilled: firstFilled,
        LastNamespacePart: lastNamespacePart,
        FolderOf: folderOf,
        Unwritable: unwritable,
        FindFiles: findFiles,
        ReadValues: readValues,
        Input: input,
        Release: release,
        WrapSource: wrapSource,
        SOURCE_STYLESHEET: SOURCE_STYLESHEET,
        WrapParameters: wrapParameters,
        HeldSource: heldSource,
        SourceRoot: sourceRoot,
        Scan: scan,
        MergeSources: mergeSources,
        ReportRenamed: reportRenamed,
        ImportSchemas: importSchemas
    };
})();
