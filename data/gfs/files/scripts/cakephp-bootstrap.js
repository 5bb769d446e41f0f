// CakePHP: the further model folders that an application names with App::build in its
// bootstrap files (CakePHP 2.x "Config/bootstrap.php", 1.x "config/bootstrap.php", of the
// application or of a plugin), for the scan of scripts/cakephp.js. The files go through the PHP
// parser; stylesheets/cakephp-to-project.xsl lists their App::build statements, and their path
// expressions are worked out here as CakePHP's constants make them.

// "Config/bootstrap.php" (2.x) or "config/bootstrap.php" (1.x), of the application or a plugin.
CakePhpImporter.IsBootstrapFile = function (path) {
    var folders = CakePhpImporter.Folders(path);
    return CakePhpImporter.FileName(path) === "bootstrap.php" && folders.length > 0 &&
           /^[Cc]onfig$/.test(folders[folders.length - 1]);
};

// The model folders that the App::build calls of the bootstrap files among the found ones name,
// inside the scanned folder: path -> "folder" (2.x reads a folder's own files) or "tree" (1.x
// reads its subfolders too).
CakePhpImporter.BuiltModelFolders = function (found, directory) {
    var bootstraps = [];
    var wrapping = { stylesheet: TolviImport.SOURCE_STYLESHEET, parameters: [] };
    for (var i = 0; i < found.length; ++i) {
        if (CakePhpImporter.IsBootstrapFile(found[i]) && TolviImport.Unwritable(found[i]) === "") {
            bootstraps.push(found[i]);
            wrapping.parameters.push(TolviImport.WrapParameters(found[i], ""));
        }
    }
    var folders = {};
    if (bootstraps.length === 0)
        return folders;
    var trees = new CPhpManipulator().TransformSourceFiles(bootstraps, "", wrapping, 0, false);
    var sources = [];
    for (var j = 0; j < bootstraps.length; ++j) {
        var source = null;
        var failure = TolviImport.Attempt(function () { source = trees.Take(j); });
        if (failure !== "" || source === "")
            TolviImport.Skip(bootstraps[j],
                             failure !== "" ? failure : "the PHP parser can't read it");
        else
            sources.push(source);
    }
    var merged = MLTools.XmlMergeDocuments(sources);
    TolviImport.Release(sources);
    var listing = MLTools.XslTransformDocument(merged, CakePhpImporter.stylesheet,
                                               { output: "builds" });
    merged.Free();
    var text = String(TolviImport.ReadValues(listing, { text: "/builds" }).text);
    listing.Free();
    var root = CakePhpImporter.NormalPath(CakePhpImporter.Slashed(directory));
    var records = text.split(CakePhpImporter.RS);
    for (var r = 0; r < records.length; ++r) {
        var fields = records[r].split(CakePhpImporter.US);
        if (fields.length >= 2)
            CakePhpImporter.ReadModelPaths(fields[0], fields[1], root, folders);
    }
    return folders;
};

// The model folders of one App::build statement of the bootstrap file at path.
CakePhpImporter.ReadModelPaths = function (path, statement, root, folders) {
    var call = /\bApp\s*::\s*build\s*\(/i.exec(statement);
    if (!call)
        return;
    var paths = null;
    try {
        paths = new CakePhpImporter.LiteralParser(statement.substr(call.index + call[0].length))
                    .ParseValue();
    } catch (e) {
        TolviImport.Warn("Leaving out App::build of [" + path + "]: its paths can't be read (" +
                           e.message + ")");
        return;
    }
    // A 2.x path holds models in its own files, a 1.x one in its subfolders too.
    var kind = CakePhpImporter.Folders(path).pop() === "config" ? "tree" : "folder";
    var values = [];
    var i;
    for (i = 0; CakePhpImporter.IsArray(paths) && i < paths.items.length; ++i) {
        var item = paths.items[i];
        if (item.key !== "Model" && item.key !== "models")
            continue;
        if (CakePhpImporter.IsArray(item.value))
            values = values.concat(item.value.items.map(function (x) { return x.value; }));
        else
            values.push(item.value);
    }
    for (i = 0; i < values.length; ++i) {
        var literal = typeof values[i] === "string";
        var expression = literal ? values[i] : values[i] instanceof CakePhpImporter.Unreadable
                                                   ? values[i].text : "";
        var folder = literal ? (expression.charAt(0) === "/"
                                    ? CakePhpImporter.NormalPath(expression) : null)
                             : CakePhpImporter.EvaluatePath(expression, path);
        var shown = literal ? "'" + expression + "'" : expression.replace(/\s+/g, " ");
        if (folder === null) {
            TolviImport.Warn("Leaving out the model path " + shown + " of App::build in [" +
                               path + "]: it is no folder the import can work out");
        } else if (folder !== root && folder.indexOf(root + "/") !== 0) {
            TolviImport.Warn("Leaving out the model folder [" + folder + "] of App::build in [" +
                               path + "]: it is outside the scanned folder");
        } else {
            folders[folder] = kind;
        }
    }
};

// The path without "." and ".." parts, doubled or trailing "/".
CakePhpImporter.NormalPath = function (path) {
    var parts = String(path).split("/");
    var result = [];
    for (var i = 0; i < parts.length; ++i) {
        if (parts[i] === "." || (parts[i] === "" && i > 0))
            continue;
        if (parts[i] === ".." && result.length > 1)
            result.pop();
        else if (parts[i] !== "..")
            result.push(parts[i]);
    }
    return result.length === 1 && result[0] === "" ? "/" : result.join("/");
};

// The folder that a path expression of a bootstrap file gives, as CakePHP's constants make it
// (APP, ROOT, APP_DIR, DS and the like, __FILE__, __DIR__, dirname()) from the file's path,
// normalised; null for an expression of anything else or a path of the working folder.
CakePhpImporter.EvaluatePath = function (expression, file) {
    var folders = CakePhpImporter.Folders(file);
    // The application's folder holds "Config" or "config"; a plugin's bootstrap is below it.
    var app = folders.slice(0, folders.length - 1);
    for (var p = app.length - 2; p >= 0; --p) {
        if (app[p] === "Plugin" || app[p] === "plugins") {
            app = app.slice(0, p);
            break;
        }
    }
    var APP = app.join("/") + "/";
    var constants = {
        APP: APP, APP_PATH: APP, ROOT: app.slice(0, app.length - 1).join("/"),
        APP_DIR: app[app.length - 1], DS: "/", APPLIBS: APP + "Lib/", CONFIGS: APP + "config/",
        MODELS: APP + "models/", WWW_ROOT: APP + "webroot/",
        __FILE__: CakePhpImporter.Slashed(file), __DIR__: folders.join("/")
    };
    var text = String(expression);
    var pos = 0;
    var Blanks = function () {
        while (pos < text.length && /\s/.test(text.charAt(pos)))
            ++pos;
    };
    var Take = function (token) {
        Blanks();
        if (text.substr(pos, token.length) !== token)
            return false;
        pos += token.length;
        return true;
    };
    var Concatenation;
    var Term = function () {
        Blanks();
        var rest = text.substr(pos);
        var match;
        if (rest.charAt(0) === "'" || rest.charAt(0) === "\"") {
            var parser = new CakePhpImporter.LiteralParser(text);
            parser.pos = pos;
            var value = rest.charAt(0) === "'" ? parser.ParseSingleQuoted()
                                                : parser.ParseDoubleQuoted();
            pos = parser.pos;
            return value;
        }
        if (Take("(")) {
            var inner = Concatenation();
            return inner !== null && Take(")") ? inner : null;
        }
        if ((match = /^dirname\s*\(/i.exec(rest))) {
            pos += match[0].length;
            var argument = Concatenation();
            var levels = 1;
            if (Take(",")) {
                Blanks();
                var number = /^\d+/.exec(text.substr(pos));
                if (!number)
                    return null;
                levels = Number(number[0]);
                pos += number[0].length;
            }
            if (argument === null || !Take(")"))
                return null;
            for (var l = 0; l < levels; ++l)
                argument = CakePhpImporter.NormalPath(argument).replace(/\/[^\/]*$/, "") || "/";
            return argument;
        }
        if ((match = /^[A-Za-z_][A-Za-z0-9_]*/.exec(rest)) && constants.hasOwnProperty(match[0])) {
            pos += match[0].length;
            return constants[match[0]];
        }
        return null;
    };
    Concatenation = function () {
        var result = Term();
        while (result !== null && Take(".")) {
            var next = Term();
            result = next === null ? null : result + next;
        }
        return result;
    };
    Blanks();
    // A path of its own starts at the root; one of the working folder is no folder to read.
    var quoted = /^['"]/.test(text.substr(pos));
    var folder = null;
    try {
        folder = Concatenation();
        Blanks();
    } catch (e) {
        return null;
    }
    if (folder === null || pos < text.length || (quoted && folder.charAt(0) !== "/"))
        return null;
    return CakePhpImporter.NormalPath(folder);
};
