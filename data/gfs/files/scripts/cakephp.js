// CakePHP 1.x and 2.x: the model classes of the application and of its plugins, and the schema
// files for the columns. Each file goes through the PHP parser; the syntax trees, wrapped and
// merged by the import library (common.js), are turned into the project document by
// stylesheets/cakephp-to-project.xsl. The trees hold the array literals of the model properties
// only as text: they are read here and handed to the stylesheet as parameters.

var CakePhpImporter = {
    stylesheet: "gfs://stylesheets/cakephp-to-project.xsl",
    importFormat: "cakephp-models",
    RS: "\u241E",
    US: "\u241F",
    // Properties of CakeSchema that are no tables.
    schemaProperties: { name: 1, path: 1, file: 1, connection: 1, plugin: 1, tables: 1 },
    irregular: {
        person: "people", man: "men", woman: "women", child: "children", mouse: "mice",
        goose: "geese", tooth: "teeth", foot: "feet", ox: "oxen", leaf: "leaves",
        criterion: "criteria", cactus: "cacti", genus: "genera", sex: "sexes",
        status: "statuses", move: "moves", cookie: "cookies", movie: "movies"
    },
    // The classes that PHP and its bundled extensions define, and those of CakePHP that are no
    // model, in lower case as PHP compares class names: no class below one of them is a model,
    // whatever folder it is in. Every subclass is named, so that one lookup answers for the
    // whole hierarchy.
    phpClasses: (function () {
        var names = [
            // Errors and exceptions
            "Exception", "ErrorException", "Error", "CompileError", "ParseError",
            "TypeError", "ArgumentCountError", "ValueError", "ArithmeticError",
            "DivisionByZeroError", "UnhandledMatchError", "FiberError", "JsonException",
            "LogicException", "BadFunctionCallException", "BadMethodCallException",
            "DomainException", "InvalidArgumentException", "LengthException",
            "OutOfRangeException", "RuntimeException", "OutOfBoundsException",
            "OverflowException", "RangeException", "UnderflowException",
            "UnexpectedValueException", "PDOException", "ReflectionException", "IntlException",
            "DOMException", "SoapFault", "PharException", "SodiumException",
            "mysqli_sql_exception", "ClosedGeneratorException", "Random\\RandomException",
            "Random\\RandomError", "Random\\BrokenRandomEngineError", "DateError",
            "DateException", "DateInvalidTimeZoneException", "DateMalformedStringException",
            "DateMalformedIntervalStringException", "DateMalformedPeriodStringException",
            "DateInvalidOperationException", "DateObjectError", "DateRangeError",
            // The standard library's data structures, files and iterators
            "ArrayObject", "ArrayIterator", "RecursiveArrayIterator", "SplObjectStorage",
            "SplDoublyLinkedList", "SplQueue", "SplStack", "SplHeap", "SplMinHeap", "SplMaxHeap",
            "SplPriorityQueue", "SplFixedArray", "SplFileInfo", "SplFileObject",
            "SplTempFileObject", "DirectoryIterator", "FilesystemIterator",
            "RecursiveDirectoryIterator", "GlobIterator", "AppendIterator", "CachingIterator",
            "RecursiveCachingIterator", "CallbackFilterIterator",
            "RecursiveCallbackFilterIterator", "EmptyIterator", "FilterIterator",
            "RecursiveFilterIterator", "ParentIterator", "InfiniteIterator", "IteratorIterator",
            "LimitIterator", "MultipleIterator", "NoRewindIterator", "RecursiveIteratorIterator",
            "RecursiveTreeIterator", "RegexIterator", "RecursiveRegexIterator",
            // The language's own objects
            "stdClass", "Closure", "Generator", "WeakReference", "WeakMap", "Fiber",
            "Directory", "php_user_filter", "__PHP_Incomplete_Class", "SensitiveParameter",
            "SensitiveParameterValue", "ReturnTypeWillChange", "AllowDynamicProperties",
            "Attribute", "InternalIterator",
            // Dates
            "DateTime", "DateTimeImmutable", "DateTimeZone", "DateInterval", "DatePeriod",
            // Reflection
            "Reflection", "ReflectionClass", "ReflectionObject", "ReflectionMethod",
            "ReflectionFunction", "ReflectionFunctionAbstract", "ReflectionParameter",
            "ReflectionProperty", "ReflectionClassConstant", "ReflectionExtension",
            "ReflectionZendExtension", "ReflectionNamedType", "ReflectionType",
            "ReflectionUnionType", "ReflectionIntersectionType", "ReflectionGenerator",
            "ReflectionAttribute", "ReflectionEnum", "ReflectionEnumUnitCase",
            "ReflectionEnumBackedCase", "ReflectionFiber", "ReflectionReference",
            // Databases
            "PDO", "PDOStatement", "PDORow", "mysqli", "mysqli_result", "mysqli_stmt",
            "mysqli_driver", "mysqli_warning", "SQLite3", "SQLite3Stmt", "SQLite3Result",
            // XML
            "DOMDocument", "DOMNode", "DOMElement", "DOMAttr", "DOMText", "DOMComment",
            "DOMCharacterData", "DOMCdataSection", "DOMDocumentFragment", "DOMDocumentType",
            "DOMEntity", "DOMEntityReference", "DOMNotation", "DOMProcessingInstruction",
            "DOMNodeList", "DOMNamedNodeMap", "DOMXPath", "DOMImplementation",
            "SimpleXMLElement", "SimpleXMLIterator", "XMLReader", "XMLWriter", "XSLTProcessor",
            "SoapClient", "SoapServer", "SoapHeader", "SoapParam", "SoapVar",
            // Archives, internationalisation and the like
            "ZipArchive", "Phar", "PharData", "PharFileInfo", "finfo", "CURLFile",
            "CURLStringFile", "CurlHandle", "Collator", "NumberFormatter", "Locale",
            "Normalizer", "MessageFormatter", "IntlDateFormatter", "IntlCalendar",
            "IntlGregorianCalendar", "IntlTimeZone", "IntlBreakIterator", "IntlChar",
            "ResourceBundle", "Transliterator", "Spoofchecker", "SessionHandler", "GMP",
            "HashContext",
            // CakePHP's own classes that no model extends: its base object, its exceptions and
            // the other kinds of classes of an application
            "Object", "CakeObject", "Overloadable", "CakeException", "CakeBaseException",
            "HttpException", "BadRequestException", "UnauthorizedException",
            "ForbiddenException", "NotFoundException", "MethodNotAllowedException",
            "InternalErrorException", "NotImplementedException", "FatalErrorException",
            "ConfigureException", "SocketException", "XmlException", "ConsoleException",
            "CacheException", "AclException", "PrivateActionException",
            "MissingModelException", "MissingTableException", "MissingBehaviorException",
            "MissingConnectionException", "MissingDatasourceException",
            "MissingDatasourceConfigException", "ModelBehavior", "DataSource", "DboSource",
            "Controller", "Component", "Helper", "View", "Shell", "AppShell", "CakeSchema",
            "CakeTestCase", "ControllerTestCase", "CakeTestFixture", "CakeEvent",
            "CakeEventManager", "CakeEmail", "CakeRequest", "CakeResponse", "HttpSocket",
            "Inflector", "Set", "Hash", "Validation", "Security", "Folder", "File"
        ];
        var set = {};
        for (var i = 0; i < names.length; ++i)
            set[names[i].toLowerCase()] = true;
        return set;
    })(),
    uninflected: {
        sheep: 1, fish: 1, deer: 1, series: 1, species: 1, news: 1, information: 1,
        equipment: 1, rice: 1, money: 1, data: 1, media: 1, people: 1
    }
};

// ---------------------------------------------------------------------------------------------
// Paths

CakePhpImporter.Slashed = function (path) {
    return String(path).replace(/\\/g, "/");
};

// The folders of a path, without the file name.
CakePhpImporter.Folders = function (path) {
    var parts = CakePhpImporter.Slashed(path).split("/");
    parts.pop();
    return parts;
};

CakePhpImporter.FileName = function (path) {
    var parts = CakePhpImporter.Slashed(path).split("/");
    return parts[parts.length - 1];
};

// A model file: "app/Model/X.php" (2.x) or "app/models/X.php" (1.x), of the application or of a
// plugin. CakePHP 1.x finds models in the subfolders of "models" too; 2.x only in the folders
// that App::build names (modelFolders, see BuiltModelFolders). Behaviours and data sources live
// in subfolders of their own and are never read. Folders above root, the scanned folder, are no
// model folders: an application kept below a folder named "models" is no model.
CakePhpImporter.IsModelFile = function (path, modelFolders, root) {
    var name = CakePhpImporter.FileName(path);
    if (!/\.php$/i.test(name) || /AppModel\.php$/.test(name))
        return false;
    var folders = CakePhpImporter.Folders(path);
    var folder = folders[folders.length - 1];
    if (folder === "Model" || folder === "models")
        return true;
    var built = modelFolders || {};
    var top = root === undefined ? 0 : CakePhpImporter.NormalPath(root).length;
    for (var i = folders.length - 1; i >= 0; --i) {
        if (/^(behaviors|datasources|Behavior|Datasource)$/.test(folders[i]))
            return false;
        var above = folders.slice(0, i + 1).join("/");
        if (above.length < top)
            return false;
        if (folders[i] === "models" || built[above] === "tree" ||
            (i === folders.length - 1 && built[above] === "folder"))
            return true;
        // Below a 2.x model folder only the folders App::build names are read.
        if (folders[i] === "Model")
            return false;
    }
    return false;
};

// A file of a schema folder: "Config/Schema" (2.x), "config/schema" or "config/sql" (1.x); its
// CakeSchema classes hold the tables.
CakePhpImporter.IsSchemaFile = function (path) {
    if (!/\.php$/i.test(CakePhpImporter.FileName(path)))
        return false;
    var folders = CakePhpImporter.Folders(path);
    var n = folders.length;
    if (n < 2 || folders[n - 2].toLowerCase() !== "config")
        return false;
    return folders[n - 1].toLowerCase() === "schema" ||
           (folders[n - 1] === "sql" && folders[n - 2] === "config");
};

// The plugin a file belongs to ("Plugin/Forum/..." or "plugins/forum/..."); "" for the
// application's own files.
CakePhpImporter.PluginOf = function (path) {
    var folders = CakePhpImporter.Folders(path);
    for (var i = folders.length - 2; i >= 0; --i) {
        if (folders[i] === "Plugin" || folders[i] === "plugins")
            return CakePhpImporter.Camelize(folders[i + 1]);
    }
    return "";
};

// ---------------------------------------------------------------------------------------------
// Names as CakePHP's inflector makes them

CakePhpImporter.Underscore = function (name) {
    return String(name).replace(/([a-z0-9])([A-Z])/g, "$1_$2")
                       .replace(/([A-Z]+)([A-Z][a-z])/g, "$1_$2").toLowerCase();
};

CakePhpImporter.Camelize = function (name) {
    var words = String(name).split(/[_\-\s]+/);
    var result = "";
    for (var i = 0; i < words.length; ++i) {
        if (words[i].length > 0)
            result += words[i].charAt(0).toUpperCase() + words[i].substr(1);
    }
    return result;
};

CakePhpImporter.PluralizeWord = function (word) {
    var lower = word.toLowerCase();
    if (CakePhpImporter.uninflected.hasOwnProperty(lower))
        return word;
    if (CakePhpImporter.irregular.hasOwnProperty(lower))
        return CakePhpImporter.irregular[lower];
    if (/[^aeiou]y$/.test(lower))
        return word.substr(0, word.length - 1) + "ies";
    if (/(s|x|z|ch|sh)$/.test(lower))
        return word + "es";
    return word + "s";
};

// The table CakePHP gives a model class: underscored, the last word pluralised.
CakePhpImporter.Tableize = function (className) {
    var words = CakePhpImporter.Underscore(className).split("_");
    words[words.length - 1] = CakePhpImporter.PluralizeWord(words[words.length - 1]);
    return words.join("_");
};

// "Forum.Reply" names the class Reply of the plugin Forum.
CakePhpImporter.SplitClassName = function (name) {
    var text = String(name);
    var dot = text.lastIndexOf(".");
    return dot < 0 ? { plugin: "", name: text }
                   : { plugin: text.substr(0, dot), name: text.substr(dot + 1) };
};

// ---------------------------------------------------------------------------------------------
// PHP literals: strings, numbers, true, false, null and arrays, written array(...) or [...].
// An array is { items: [{ key, value }] } in the order written; keys are strings or numbers.

CakePhpImporter.LiteralParser = function (text) {
    this.text = text;
    this.pos = 0;
    // Whether an item of an array is an Unreadable.
    this.anyUnreadable = false;
};

// An expression the reader can't evaluate (a constant, a concatenation), kept as its text.
CakePhpImporter.Unreadable = function (text) {
    this.text = text;
};

CakePhpImporter.LiteralParser.prototype.Fail = function (what) {
    var rest = this.text.substr(this.pos, 30).replace(/\s+/g, " ");
    throw new Error(what + " at [" + rest + "]");
};

CakePhpImporter.LiteralParser.prototype.SkipBlanks = function () {
    for (;;) {
        // Most tokens start right here: no copy of the rest for them, as the script's garbage
        // is what its collector's time grows with.
        var c = this.text.charAt(this.pos);
        if (c !== "/" && c !== "#" && !/\s/.test(c))
            return;
        var rest = this.text.substr(this.pos);
        var blanks = /^(\s+|\/\/[^\n]*|#[^\n]*|\/\*[\s\S]*?\*\/)/.exec(rest);
        if (!blanks)
            return;
        this.pos += blanks[0].length;
    }
};

CakePhpImporter.LiteralParser.prototype.Take = function (token) {
    this.SkipBlanks();
    if (this.text.substr(this.pos, token.length) === token) {
        this.pos += token.length;
        return true;
    }
    return false;
};

CakePhpImporter.LiteralParser.prototype.ParseAll = function () {
    this.SkipBlanks();
    var start = this.pos;
    var value = this.ParseValue();
    if (value instanceof CakePhpImporter.Unreadable) {
        this.pos = start;
        this.Fail("no literal value");
    }
    this.SkipBlanks();
    if (this.pos < this.text.length)
        this.Fail("unexpected text");
    return value;
};

// The expression from here to the next "," "=>" or closing bracket outside brackets, strings
// and comments, as an Unreadable of its text without the blanks and comments around it.
CakePhpImporter.LiteralParser.prototype.ParseExpression = function () {
    this.SkipBlanks();
    var text = this.text;
    var start = this.pos;
    var depth = 0;
    // Just past the last character that is no blank or comment.
    var last = start;
    var i = start;
    while (i < text.length) {
        var c = text.charAt(i);
        if (c === "'" || c === "\"") {
            var end = i + 1;
            while (end < text.length && text.charAt(end) !== c)
                end += text.charAt(end) === "\\" ? 2 : 1;
            if (end >= text.length) {
                this.pos = i;
                this.Fail("an unterminated string");
            }
            i = last = end + 1;
            continue;
        }
        var comment = c === "/" || c === "#"
                          ? /^(\/\/[^\n]*|#[^\n]*|\/\*[\s\S]*?\*\/)/.exec(text.substr(i)) : null;
        if (comment) {
            i += comment[0].length;
            continue;
        }
        if (c === "(" || c === "[" || c === "{") {
            ++depth;
        } else if (c === ")" || c === "]" || c === "}") {
            if (depth === 0)
                break;
            --depth;
        } else if (depth === 0 && (c === "," || (c === "=" && text.charAt(i + 1) === ">"))) {
            break;
        }
        if (!/\s/.test(c))
            last = i + 1;
        ++i;
    }
    if (last === start)
        this.Fail("no literal value");
    this.pos = last;
    return new CakePhpImporter.Unreadable(text.substring(start, last));
};

// An item's key or value: a literal, else the expression there as an Unreadable.
CakePhpImporter.LiteralParser.prototype.ParseItemValue = function (close) {
    var start = this.pos;
    var value = this.ParseValue();
    this.SkipBlanks();
    var next = this.text.charAt(this.pos);
    if (!(value instanceof CakePhpImporter.Unreadable) && next !== "," && next !== close &&
        this.text.substr(this.pos, 2) !== "=>") {
        this.pos = start;
        value = this.ParseExpression();
    }
    if (value instanceof CakePhpImporter.Unreadable)
        this.anyUnreadable = true;
    return value;
};

CakePhpImporter.LiteralParser.prototype.ParseValue = function () {
    this.SkipBlanks();
    var first = this.text.charAt(this.pos);
    if (first === "[") {
        this.pos += 1;
        return this.ParseItems("]");
    }
    if (first === "'")
        return this.ParseSingleQuoted();
    if (first === "\"")
        return this.ParseDoubleQuoted();
    if (!/[aA\d+\-.tTfFnN]/.test(first))
        return this.ParseExpression();
    var rest = this.text.substr(this.pos);
    var match;
    if ((match = /^array\s*\(/i.exec(rest))) {
        this.pos += match[0].length;
        return this.ParseItems(")");
    }
    if ((match = /^[-+]?(\d+\.\d*|\.\d+|\d+)([eE][-+]?\d+)?/.exec(rest))) {
        this.pos += match[0].length;
        return Number(match[0]);
    }
    if ((match = /^(true|false|null)\b/i.exec(rest))) {
        this.pos += match[0].length;
        var word = match[1].toLowerCase();
        return word === "true" ? true : (word === "false" ? false : null);
    }
    return this.ParseExpression();
};

CakePhpImporter.LiteralParser.prototype.ParseItems = function (close) {
    var items = [];
    var next = 0;
    for (;;) {
        if (this.Take(close))
            return { items: items };
        var first = this.ParseItemValue(close);
        var item;
        if (this.Take("=>")) {
            if (typeof first !== "string" && typeof first !== "number" &&
                !(first instanceof CakePhpImporter.Unreadable))
                this.Fail("a key that is no string or number");
            item = { key: first, value: this.ParseItemValue(close) };
            if (typeof first === "number" && first >= next)
                next = Math.floor(first) + 1;
        } else {
            item = { key: next++, value: first };
        }
        items.push(item);
        if (this.Take(","))
            continue;
        if (this.Take(close))
            return { items: items };
        this.Fail("expected \",\" or \"" + close + "\"");
    }
};

CakePhpImporter.LiteralParser.prototype.ParseSingleQuoted = function () {
    // The runs between escapes are taken whole, not a character at a time.
    var value = "";
    var start = this.pos + 1;
    for (var i = start; i < this.text.length; ++i) {
        var c = this.text.charAt(i);
        if (c === "\\" && (this.text.charAt(i + 1) === "'" || this.text.charAt(i + 1) === "\\")) {
            value += this.text.substring(start, i) + this.text.charAt(i + 1);
            start = ++i + 1;
        } else if (c === "'") {
            this.pos = i + 1;
            return value + this.text.substring(start, i);
        }
    }
    this.Fail("an unterminated string");
};

CakePhpImporter.LiteralParser.prototype.ParseDoubleQuoted = function () {
    var escapes = { n: "\n", t: "\t", r: "\r", v: "\v", f: "\f", "\\": "\\", "\"": "\"", "$": "$" };
    var value = "";
    for (var i = this.pos + 1; i < this.text.length; ++i) {
        var c = this.text.charAt(i);
        if (c === "\\" && escapes.hasOwnProperty(this.text.charAt(i + 1))) {
            value += escapes[this.text.charAt(++i)];
        } else if (c === "$" && /[A-Za-z_{]/.test(this.text.charAt(i + 1))) {
            this.pos = i;
            this.Fail("a string with a variable in it");
        } else if (c === "\"") {
            this.pos = i + 1;
            return value;
        } else {
            value += c;
        }
    }
    this.Fail("an unterminated string");
};

// The value of a literal; throws when any part of it is no literal.
CakePhpImporter.ParseLiteral = function (text) {
    var parser = new CakePhpImporter.LiteralParser(String(text));
    var value = parser.ParseAll();
    if (parser.anyUnreadable)
        throw new Error("an item that is no literal");
    return value;
};

CakePhpImporter.IsArray = function (value) {
    return value !== null && typeof value === "object" && value.items instanceof Array;
};

// The value of the key in a parsed array, or undefined.
CakePhpImporter.Get = function (array, key) {
    if (!CakePhpImporter.IsArray(array))
        return undefined;
    for (var i = 0; i < array.items.length; ++i) {
        if (String(array.items[i].key) === String(key))
            return array.items[i].value;
    }
    return undefined;
};

CakePhpImporter.Text = function (value) {
    if (value === undefined || value === null || CakePhpImporter.IsArray(value))
        return "";
    if (value === true)
        return "1";
    if (value === false)
        return "0";
    return String(value);
};

// The initial value of a member variable, from its declaration text
// ("public $belongsTo = array(...);"); undefined when it has none.
CakePhpImporter.InitialValueText = function (declaration) {
    var text = String(declaration);
    var equals = text.indexOf("=");
    if (equals < 0)
        return undefined;
    return text.substr(equals + 1).replace(/[\s;,]*$/, "");
};

// ---------------------------------------------------------------------------------------------
// Messages

CakePhpImporter.Warn = function (path, reason) {
    TolviImport.Skip(path, reason);
};

// ---------------------------------------------------------------------------------------------
// Scan

// The models and schema files of left-out folders, for the scan to name them; a test case of a
// model ("PostTest.php", 1.x's "post.test.php" in "tests/cases/models") is none.
CakePhpImporter.leftOut = {
    masks: ["*.php"],
    kinds: [{ one: "model file", many: "model files" }, { one: "schema file", many: "schema files" }],
    kind: function (path) {
        if (CakePhpImporter.IsSchemaFile(path))
            return 1;
        return CakePhpImporter.IsModelFile(path) && !/(Test|\.test)\.php$/i.test(path) ? 0 : -1;
    }
};

function CakePhpScan(dir) {
    var found = TolviImport.FindFiles(dir, ["*.php"], CakePhpImporter.leftOut);
    var modelFolders = CakePhpImporter.BuiltModelFolders(found, dir);
    var files = [];
    for (var i = 0; i < found.length; ++i) {
        if (CakePhpImporter.IsModelFile(found[i], modelFolders, dir) ||
            CakePhpImporter.IsSchemaFile(found[i]))
            files.push(found[i]);
    }
    return files;
}

// ---------------------------------------------------------------------------------------------
// Import

function CakePhpImport(project, files) {
    var importer = new CakePhpImporter.Import(files);
    importer.Read();
    TolviImport.ImportSchemas(project, files, {
        kind: "a CakePHP model or schema class",
        masks: ["*.php"],
        prepare: function (path) { return importer.Prepared(path); },
        root: "ast",
        values: {},
        module: function (values, path) { return CakePhpImporter.ModuleOf(path); },
        stylesheet: CakePhpImporter.stylesheet,
        format: CakePhpImporter.importFormat,
        parameters: importer.Parameters(),
        // The stylesheet renames no entity: the script reports the names it changed.
        renames: false
    });
}

// The model folder that holds a model file, in a subfolder or not; the file's own folder for
// one of a folder that App::build names elsewhere.
CakePhpImporter.ModelFolderOf = function (path) {
    var folders = CakePhpImporter.Folders(path);
    for (var i = folders.length - 1; i >= 0; --i) {
        if (folders[i] === "Model" || folders[i] === "models")
            return folders.slice(0, i + 1).join("/");
    }
    return TolviImport.FolderOf(path);
};

CakePhpImporter.ModuleOf = function (path) {
    var plugin = CakePhpImporter.PluginOf(path);
    return plugin.length > 0 ? plugin : "App";
};

CakePhpImporter.Import = function (files) {
    this.files = files;
    this.folder = new CTemporaryDirectory("cakephp");
    this.prepared = {};        // path -> { source: wrapped syntax tree } or { skip: reason }
    this.trees = null;
    this.models = [];          // model records, in file order
    this.tables = {};          // schema table name -> parsed table array
    this.entityNames = {};     // entity name -> true
    this.entities = [];        // entity records (arrays of fields)
    this.fields = [];
    this.indexes = [];
    this.associations = [];
    this.manyToMany = [];
    this.modules = {};         // module name -> import path
};

CakePhpImporter.Import.prototype.Prepared = function (path) {
    return this.prepared[String(path)] || { skip: "it was not read" };
};

// Parses every file, reads the classes of their trees and maps the models; what the files'
// literals say ends in the stylesheet's parameters. The files are read on a few threads, each
// tree as parsed (not optimised) and wrapped as a source of its module.
CakePhpImporter.Import.prototype.Read = function () {
    var paths = [];
    var wrapping = { stylesheet: TolviImport.SOURCE_STYLESHEET, parameters: [] };
    for (var i = 0; i < this.files.length; ++i) {
        var path = String(this.files[i]);
        // The import library skips such a file with its reason.
        if (TolviImport.Unwritable(path) !== "")
            continue;
        paths.push(path);
        wrapping.parameters.push(TolviImport.WrapParameters(path, CakePhpImporter.ModuleOf(path)));
    }
    // Kept while the import lives: the wrapped trees are its files.
    var trees = this.trees = paths.length > 0
        ? new CPhpManipulator().TransformSourceFiles(paths, "", wrapping, 0, false) : null;
    var names = [];
    for (var j = 0; j < paths.length; ++j) {
        var source = null;
        // A file the parser fails on is skipped by the import library with the reason.
        var failure = TolviImport.Attempt(function () { source = trees.Take(j); });
        if (failure !== "" || source === "") {
            this.prepared[paths[j]] = {
                skip: TolviImport.ReadFailure(paths[j], failure !== "" ? failure
                                                                      : "the PHP parser can't read it")
            };
            continue;
        }
        this.prepared[paths[j]] = { source: source };
        names.push(source);
    }
    var merged = MLTools.XmlMergeDocuments(names);
    var listing = MLTools.XslTransformDocument(merged, CakePhpImporter.stylesheet,
                                               { output: "classes" });
    merged.Free();
    this.ReadClasses(String(TolviImport.ReadValues(listing, { text: "/classes" }).text));
    listing.Free();
    this.MapModels();
};

// The classes of the listing; schema classes give tables, the others wait for MapModels.
CakePhpImporter.Import.prototype.ReadClasses = function (text) {
    var records = text.split(CakePhpImporter.RS);
    var classes = [];
    var schemas = [];
    for (var r = 0; r < records.length; ++r) {
        if (records[r].replace(/\s+/g, "").length === 0)
            continue;
        var fields = records[r].split(CakePhpImporter.US);
        var path = fields[0];
        var entry = {
            path: path, name: fields[1], parent: String(fields[2]).replace(/^\\/, ""),
            vars: {}, order: []
        };
        for (var v = 3; v + 1 < fields.length; v += 2) {
            entry.vars[fields[v]] = fields[v + 1];
            entry.order.push(fields[v]);
        }
        if (CakePhpImporter.IsSchemaFile(path))
            schemas.push(entry);
        else
            classes.push(entry);
    }
    // The CakeSchema classes of the schema folders, in file order: the first to declare a table
    // gives its columns.
    var isSchema = { cakeschema: true };
    for (var grown = true; grown;) {
        grown = false;
        for (var s = 0; s < schemas.length; ++s) {
            var name = schemas[s].name.toLowerCase();
            if (!isSchema.hasOwnProperty(name) &&
                isSchema.hasOwnProperty(schemas[s].parent.toLowerCase()))
                grown = isSchema[name] = true;
        }
    }
    for (var t = 0; t < schemas.length; ++t) {
        if (isSchema.hasOwnProperty(schemas[t].name.toLowerCase()))
            this.ReadSchema(schemas[t]);
    }
    this.FindModels(classes);
};

// The value of a property, parsed; undefined when it is not declared, null with a warning when
// its literal can't be read.
CakePhpImporter.Import.prototype.Property = function (entry, name) {
    if (!entry.vars.hasOwnProperty(name))
        return undefined;
    var text = CakePhpImporter.InitialValueText(entry.vars[name]);
    if (text === undefined)
        return undefined;
    var parser = new CakePhpImporter.LiteralParser(String(text));
    var value;
    try {
        value = parser.ParseAll();
    } catch (e) {
        // Only the property is left out; the rest of the class is imported.
        TolviImport.Warn("Skipping " + entry.name + "::$" + name + " of [" + entry.path +
                         "]: its literal can't be read (" + e.message + ")");
        return null;
    }
    if (parser.anyUnreadable)
        this.LeaveOutUnreadable(entry, name, value, "");
    return value;
};

// "['Parent']" or "[0]": how PHP writes the key of an array item.
CakePhpImporter.KeyText = function (key) {
    if (key instanceof CakePhpImporter.Unreadable)
        return "[" + key.text + "]";
    if (typeof key === "number")
        return "[" + key + "]";
    return "['" + String(key).replace(/[\\']/g, "\\$&") + "']";
};

// Drops the items of the array whose key or value the reader can't evaluate, saying which; the
// rest of the property stays, so one constant among the options costs only that option.
CakePhpImporter.Import.prototype.LeaveOutUnreadable = function (entry, name, array, path) {
    var kept = [];
    for (var i = 0; i < array.items.length; ++i) {
        var item = array.items[i];
        var where = path + CakePhpImporter.KeyText(item.key);
        var unreadableKey = item.key instanceof CakePhpImporter.Unreadable;
        if (unreadableKey || item.value instanceof CakePhpImporter.Unreadable) {
            var expression = (unreadableKey ? item.key : item.value).text.replace(/\s+/g, " ");
            TolviImport.Warn("Leaving out " + entry.name + "::$" + name + where + " of [" +
                             entry.path + "]: its " + (unreadableKey ? "key" : "value") +
                             " can't be read (" + expression + ")");
            continue;
        }
        if (CakePhpImporter.IsArray(item.value))
            this.LeaveOutUnreadable(entry, name, item.value, where);
        kept.push(item);
    }
    array.items = kept;
};

CakePhpImporter.Import.prototype.ReadSchema = function (entry) {
    for (var i = 0; i < entry.order.length; ++i) {
        var name = entry.order[i];
        if (CakePhpImporter.schemaProperties.hasOwnProperty(name))
            continue;
        var table = this.Property(entry, name);
        if (CakePhpImporter.IsArray(table) && !this.tables.hasOwnProperty(name))
            this.tables[name] = table;
    }
};

// A class is a model when it extends AppModel (or a plugin's AppModel) or another model, or,
// as CakePHP loads every class of a model folder, a class that the application does not hold
// (a framework's model such as AclNode); those parents are named once.
CakePhpImporter.Import.prototype.FindModels = function (classes) {
    var byName = {};
    var isModel = {};
    var missing = [];
    var named = {};
    for (var i = 0; i < classes.length; ++i)
        byName[classes[i].name] = classes[i];
    var Resolve = function (entry, seen) {
        if (isModel.hasOwnProperty(entry.name))
            return isModel[entry.name];
        if (seen[entry.name])
            return false;
        seen[entry.name] = true;
        var parent = entry.parent;
        var result;
        if (/AppModel$/.test(parent)) {
            result = true;
        } else if (byName.hasOwnProperty(parent)) {
            result = Resolve(byName[parent], seen);
        } else if (CakePhpImporter.phpClasses.hasOwnProperty(parent.toLowerCase())) {
            // An exception, a collection or a date: PHP's own, never a model.
            result = false;
        } else {
            result = parent.length > 0;
            if (result && !named.hasOwnProperty("$" + parent)) {
                named["$" + parent] = true;
                missing.push(parent);
            }
        }
        isModel[entry.name] = result;
        return result;
    };
    for (var c = 0; c < classes.length; ++c) {
        var entry = classes[c];
        if (/AppModel$/.test(entry.name) || !Resolve(entry, {}))
            continue;
        var useTable = this.Property(entry, "useTable");
        if (useTable === false) {
            MessageCenter.Trace("CakePHP model [" + entry.name + "] of [" + entry.path +
                                "] has no table ($useTable = false); it is left out");
            continue;
        }
        this.models.push(this.NewModel(entry, useTable));
    }
    if (missing.length > 0)
        TolviImport.Status("The parent classes [" + missing.join("], [") + "] of CakePHP models " +
                           "are not in the application; the models are read as CakePHP loads them");
};

CakePhpImporter.Import.prototype.NewModel = function (entry, useTable) {
    var module = CakePhpImporter.ModuleOf(entry.path);
    if (!this.modules.hasOwnProperty(module))
        this.modules[module] = CakePhpImporter.ModelFolderOf(entry.path);
    var entityName = this.UniqueEntityName(entry.name, module);
    var table = typeof useTable === "string" && useTable.length > 0
                    ? useTable : CakePhpImporter.Tableize(entry.name);
    var primaryKey = CakePhpImporter.Text(this.Property(entry, "primaryKey"));
    var schema = this.tables.hasOwnProperty(table) ? this.tables[table] : null;
    if (primaryKey.length === 0)
        primaryKey = this.SchemaPrimaryKey(schema) || "id";
    return {
        entry: entry, name: entry.name, module: module, entity: entityName, table: table,
        serial: this.models.length,
        primaryKey: primaryKey, schema: schema,
        displayField: CakePhpImporter.Text(this.Property(entry, "displayField")),
        useDbConfig: CakePhpImporter.Text(this.Property(entry, "useDbConfig")),
        keys: {}
    };
};

CakePhpImporter.Import.prototype.UniqueEntityName = function (name, module) {
    var result = name;
    if (this.entityNames.hasOwnProperty(result)) {
        result = module + "_" + name;
        TolviImport.Status("Entity of [" + name + "] in module [" + module + "] named [" +
                           result + "]: the name is taken by another module");
    }
    this.entityNames[result] = true;
    return result;
};

// The single primary column of a schema table, or "".
CakePhpImporter.Import.prototype.SchemaPrimaryKey = function (schema) {
    var found = [];
    if (!schema)
        return "";
    for (var i = 0; i < schema.items.length; ++i) {
        var column = schema.items[i];
        if (CakePhpImporter.IsArray(column.value) &&
            CakePhpImporter.Get(column.value, "key") === "primary")
            found.push(String(column.key));
    }
    return found.length === 1 ? found[0] : "";
};

// The models of a class name, in file order; the index is made once all models are found, so
// that each association looks up its target directly instead of through every model.
CakePhpImporter.Import.prototype.ModelsNamed = function (name) {
    if (!this.byName || this.byNameCount !== this.models.length) {
        this.byName = {};
        this.byNameCount = this.models.length;
        for (var i = 0; i < this.models.length; ++i) {
            var key = "$" + this.models[i].name;
            if (!this.byName.hasOwnProperty(key))
                this.byName[key] = [];
            this.byName[key].push(this.models[i]);
        }
    }
    var key = "$" + name;
    return this.byName.hasOwnProperty(key) ? this.byName[key] : [];
};

// The model a class name of an association names, seen from the model: "Plugin.Class" names
// the plugin's class; a plain name is looked for in the model's own module first.
CakePhpImporter.Import.prototype.FindModel = function (model, className) {
    var name = CakePhpImporter.SplitClassName(className);
    var module = name.plugin.length > 0 ? name.plugin : model.module;
    var fallback = null;
    var candidates = this.ModelsNamed(name.name);
    for (var i = 0; i < candidates.length; ++i) {
        var candidate = candidates[i];
        if (candidate.module === module)
            return candidate;
        if (!fallback || candidate.module === "App")
            fallback = candidate;
    }
    return fallback;
};

// The associations of one kind as [{ alias, options }]; a bare list or a string names aliases.
CakePhpImporter.Import.prototype.Associations = function (model, kind) {
    var value = this.Property(model.entry, kind);
    var result = [];
    if (value === undefined || value === null)
        return result;
    if (typeof value === "string") {
        var names = value.split(",");
        for (var n = 0; n < names.length; ++n) {
            if (names[n].replace(/\s+/g, "").length > 0)
                result.push({ alias: names[n].replace(/^\s+|\s+$/g, ""), options: { items: [] } });
        }
        return result;
    }
    if (!CakePhpImporter.IsArray(value))
        return result;
    for (var i = 0; i < value.items.length; ++i) {
        var item = value.items[i];
        if (typeof item.key === "number")
            result.push({ alias: CakePhpImporter.Text(item.value), options: { items: [] } });
        else
            result.push({ alias: String(item.key),
                          options: CakePhpImporter.IsArray(item.value) ? item.value
                                                                       : { items: [] } });
    }
    return result;
};

// An option's text; false, as null or "", leaves the default.
CakePhpImporter.Import.prototype.Option = function (options, name, fallback) {
    var value = CakePhpImporter.Get(options, name);
    var text = value === false ? "" : CakePhpImporter.Text(value);
    return text.length > 0 ? text : fallback;
};

// The key column of an association; "" when 'foreignKey' => false joins it by its conditions
// alone, which needs no column.
CakePhpImporter.Import.prototype.ForeignKey = function (options, fallback) {
    return CakePhpImporter.Get(options, "foreignKey") === false
               ? "" : this.Option(options, "foreignKey", fallback);
};

CakePhpImporter.Import.prototype.Target = function (model, kind, association) {
    var className = this.Option(association.options, "className", association.alias);
    var target = this.FindModel(model, className);
    if (!target)
        TolviImport.Warn("CakePHP model [" + model.name + "]: " + kind + " [" +
                         association.alias + "] names the class [" + className +
                         "], which is no model; left out");
    return target;
};

// Notes a key column a model's entity needs when its table is not in a schema file.
CakePhpImporter.Import.prototype.NeedKey = function (model, column) {
    if (column.length > 0)
        model.keys[column] = true;
};

// A pair of models, by their places in the list, with the key column.
CakePhpImporter.OwnerKey = function (from, to, column) {
    return from.serial + CakePhpImporter.US + to.serial + CakePhpImporter.US + column;
};

CakePhpImporter.Import.prototype.MapModels = function () {
    var belongsTo = [];
    // The belongsTo of each pair of models and key column, in order, for the inverse sides.
    var owners = {};
    var i, a, model, list, target, foreignKey;
    for (i = 0; i < this.models.length; ++i) {
        model = this.models[i];
        list = this.Associations(model, "belongsTo");
        for (a = 0; a < list.length; ++a) {
            target = this.Target(model, "belongsTo", list[a]);
            if (!target)
                continue;
            foreignKey = this.ForeignKey(list[a].options,
                                         CakePhpImporter.Underscore(list[a].alias) + "_id");
            this.NeedKey(model, foreignKey);
            var owner = { module: model.module, from: model, to: target, ownerAlias: list[a].alias,
                          inverseAlias: "", fromField: foreignKey,
                          toField: foreignKey.length > 0 ? target.primaryKey : "" };
            belongsTo.push(owner);
            var ownerKey = CakePhpImporter.OwnerKey(model, target, foreignKey);
            if (!owners.hasOwnProperty(ownerKey))
                owners[ownerKey] = [];
            owners[ownerKey].push(owner);
        }
    }
    var inverse = [];
    var kinds = ["hasOne", "hasMany"];
    for (i = 0; i < this.models.length; ++i) {
        model = this.models[i];
        for (var k = 0; k < kinds.length; ++k) {
            list = this.Associations(model, kinds[k]);
            for (a = 0; a < list.length; ++a) {
                target = this.Target(model, kinds[k], list[a]);
                if (!target)
                    continue;
                foreignKey = this.ForeignKey(list[a].options,
                                             CakePhpImporter.Underscore(model.name) + "_id");
                var matched = false;
                var pairKey = CakePhpImporter.OwnerKey(target, model, foreignKey);
                var pair = owners.hasOwnProperty(pairKey) ? owners[pairKey] : [];
                for (var b = 0; b < pair.length && !matched; ++b) {
                    if (pair[b].inverseAlias.length === 0) {
                        pair[b].inverseAlias = list[a].alias;
                        matched = true;
                    }
                }
                if (matched)
                    continue;
                this.NeedKey(target, foreignKey);
                inverse.push({ module: target.module, from: target, to: model, ownerAlias: "",
                               inverseAlias: list[a].alias, fromField: foreignKey,
                               toField: foreignKey.length > 0 ? model.primaryKey : "" });
            }
        }
    }
    var all = belongsTo.concat(inverse);
    for (i = 0; i < all.length; ++i) {
        var x = all[i];
        this.associations.push([x.module, x.from.entity, x.to.entity, x.ownerAlias,
                                x.inverseAlias, x.fromField, x.toField]);
    }
    var joinTables = this.JoinTables();
    for (i = 0; i < joinTables.length; ++i)
        this.NeedJoinKeys(joinTables[i]);
    for (i = 0; i < this.models.length; ++i)
        this.WriteEntity(this.models[i]);
    for (i = 0; i < joinTables.length; ++i)
        this.WriteJoinTable(joinTables[i]);
};

// The join tables of the $hasAndBelongsToMany associations, each once however many pairs of
// models name it, with its pairs in the order declared. A pair is the join table and its two
// models, however many of them declare it; the first declaration owns.
CakePhpImporter.Import.prototype.JoinTables = function () {
    var tables = [];
    var byName = {};
    var byKey = {};
    for (var i = 0; i < this.models.length; ++i) {
        var model = this.models[i];
        var list = this.Associations(model, "hasAndBelongsToMany");
        for (var a = 0; a < list.length; ++a) {
            var target = this.Target(model, "hasAndBelongsToMany", list[a]);
            if (!target)
                continue;
            var options = list[a].options;
            var joinTable = this.Option(options, "joinTable",
                                        [model.table, target.table].sort().join("_"));
            var with_ = this.Option(options, "with", "");
            var key = [joinTable].concat([model.entity, target.entity].sort()).join("|");
            var table = byName.hasOwnProperty(joinTable) ? byName[joinTable] : null;
            if (!table) {
                table = { name: joinTable, with_: "", pairs: [] };
                byName[joinTable] = table;
                tables.push(table);
            }
            if (table.with_.length === 0)
                table.with_ = with_;
            var pair = byKey.hasOwnProperty(key) ? byKey[key] : null;
            if (pair) {
                // The declaration on the other model: its alias names this side.
                if (pair.owner === target && pair.ownerAlias.length === 0)
                    pair.ownerAlias = list[a].alias;
                continue;
            }
            pair = { owner: model, target: target, targetAlias: list[a].alias, ownerAlias: "",
                     foreignKey: this.Option(options, "foreignKey",
                                             CakePhpImporter.Underscore(model.name) + "_id"),
                     otherKey: this.Option(options, "associationForeignKey",
                                           CakePhpImporter.Underscore(target.name) + "_id") };
            byKey[key] = pair;
            table.pairs.push(pair);
        }
    }
    return tables;
};

// The model class that a join table's "with" names, or null.
CakePhpImporter.Import.prototype.JoinModel = function (table) {
    var joinName = table.with_.length > 0 ? CakePhpImporter.SplitClassName(table.with_).name
                                          : table.name;
    var models = this.ModelsNamed(joinName);
    return models.length > 0 ? models[0] : null;
};

// The join table's key columns, each once: a pair may use one column for both of its sides.
CakePhpImporter.JoinKeys = function (table) {
    var keys = [];
    for (var i = 0; i < table.pairs.length; ++i) {
        var pair = table.pairs[i];
        var columns = [pair.foreignKey, pair.otherKey];
        for (var c = 0; c < columns.length; ++c) {
            if (keys.indexOf(columns[c]) < 0)
                keys.push(columns[c]);
        }
    }
    return keys;
};

CakePhpImporter.Import.prototype.NeedJoinKeys = function (table) {
    var joinModel = this.JoinModel(table);
    if (!joinModel)
        return;
    var keys = CakePhpImporter.JoinKeys(table);
    for (var i = 0; i < keys.length; ++i)
        this.NeedKey(joinModel, keys[i]);
};

// The join table is one entity of the first owning model's module, named after "with" when
// given. Its first pair is its many-to-many; a model holds one many-to-many for each join
// entity, so each further pair through the same table links the join entity to those of its
// models that no earlier pair links by the same column.
CakePhpImporter.Import.prototype.WriteJoinTable = function (table) {
    var first = table.pairs[0];
    var joinModel = this.JoinModel(table);
    var joinEntity;
    var module;
    if (joinModel) {
        joinEntity = joinModel.entity;
        module = joinModel.module;
    } else {
        var joinName = table.with_.length > 0 ? CakePhpImporter.SplitClassName(table.with_).name
                                              : table.name;
        module = first.owner.module;
        joinEntity = this.UniqueEntityName(joinName, module);
        var schema = this.tables.hasOwnProperty(table.name) ? this.tables[table.name] : null;
        this.entities.push([module, joinEntity, table.name, "", "", "", this.TableComment(schema)]);
        if (schema) {
            this.WriteSchemaColumns(joinEntity, schema);
        } else {
            var keys = CakePhpImporter.JoinKeys(table);
            for (var k = 0; k < keys.length; ++k)
                this.fields.push([joinEntity, keys[k], "integer", "", "", "true", "", "", "", ""]);
        }
    }
    this.manyToMany.push([first.owner.module, joinEntity,
                          first.owner.entity, first.ownerAlias, "true", first.foreignKey,
                          first.owner.primaryKey,
                          first.target.entity, first.targetAlias, "false", first.otherKey,
                          first.target.primaryKey]);
    var linked = {};
    linked[first.owner.entity + "|" + first.foreignKey] = true;
    linked[first.target.entity + "|" + first.otherKey] = true;
    for (var p = 1; p < table.pairs.length; ++p) {
        var sides = [[table.pairs[p].owner, table.pairs[p].foreignKey],
                     [table.pairs[p].target, table.pairs[p].otherKey]];
        for (var s = 0; s < sides.length; ++s) {
            var side = sides[s][0];
            var link = side.entity + "|" + sides[s][1];
            if (linked.hasOwnProperty(link))
                continue;
            linked[link] = true;
            this.associations.push([module, joinEntity, side.entity, "", "", sides[s][1],
                                    side.primaryKey]);
        }
    }
};

CakePhpImporter.Import.prototype.TableComment = function (schema) {
    return CakePhpImporter.Text(CakePhpImporter.Get(CakePhpImporter.Get(schema, "tableParameters"),
                                                    "comment"));
};

CakePhpImporter.Import.prototype.WriteEntity = function (model) {
    this.entities.push([model.module, model.entity, model.table, model.name, model.displayField,
                        model.useDbConfig, this.TableComment(model.schema)]);
    if (model.schema) {
        this.WriteSchemaColumns(model.entity, model.schema);
        return;
    }
    this.fields.push([model.entity, model.primaryKey, "integer", "", "", "true", "", "true",
                      "true", ""]);
    for (var column in model.keys) {
        if (model.keys.hasOwnProperty(column) && column !== model.primaryKey)
            this.fields.push([model.entity, column, "integer", "", "", "", "", "", "", ""]);
    }
};

CakePhpImporter.Import.prototype.WriteSchemaColumns = function (entity, schema) {
    var primary = [];
    var i;
    for (i = 0; i < schema.items.length; ++i) {
        var item = schema.items[i];
        if (item.key !== "indexes" && item.key !== "tableParameters" &&
            CakePhpImporter.Get(item.value, "key") === "primary")
            primary.push(item.key);
    }
    for (i = 0; i < schema.items.length; ++i) {
        var column = schema.items[i];
        var name = String(column.key);
        if (name === "indexes" || name === "tableParameters" ||
            !CakePhpImporter.IsArray(column.value))
            continue;
        var options = column.value;
        var type = CakePhpImporter.Text(CakePhpImporter.Get(options, "type"));
        var length = CakePhpImporter.Text(CakePhpImporter.Get(options, "length"));
        var size = length;
        var scale = "";
        var comma = length.indexOf(",");
        if (comma >= 0) {
            size = length.substr(0, comma).replace(/\s+/g, "");
            scale = length.substr(comma + 1).replace(/\s+/g, "");
        }
        var nullable = CakePhpImporter.Get(options, "null");
        var required = nullable === false ? "true" : (nullable === true ? "false" : "");
        var isPrimary = CakePhpImporter.Get(options, "key") === "primary";
        var autoIncrement = isPrimary && primary.length === 1 &&
                            (type === "integer" || type === "biginteger");
        this.fields.push([entity, name, type, size, scale, required,
                          CakePhpImporter.Text(CakePhpImporter.Get(options, "default")),
                          isPrimary ? "true" : "", autoIncrement ? "true" : "",
                          CakePhpImporter.Text(CakePhpImporter.Get(options, "comment"))]);
    }
    var indexes = CakePhpImporter.Get(schema, "indexes");
    if (!CakePhpImporter.IsArray(indexes))
        return;
    for (i = 0; i < indexes.items.length; ++i) {
        var index = indexes.items[i];
        if (String(index.key) === "PRIMARY" || !CakePhpImporter.IsArray(index.value))
            continue;
        var columns = CakePhpImporter.Get(index.value, "column");
        var names = [];
        if (CakePhpImporter.IsArray(columns)) {
            for (var c = 0; c < columns.items.length; ++c)
                names.push(CakePhpImporter.Text(columns.items[c].value));
        } else {
            names.push(CakePhpImporter.Text(columns));
        }
        var unique = CakePhpImporter.Get(index.value, "unique");
        this.indexes.push([entity, String(index.key),
                           unique === true || unique === 1 || unique === "1" ? "true" : "false",
                           names.join(",")]);
    }
};

CakePhpImporter.Join = function (records) {
    var text = "";
    for (var i = 0; i < records.length; ++i)
        text += records[i].join(CakePhpImporter.US) + CakePhpImporter.RS;
    return text;
};

CakePhpImporter.Import.prototype.Parameters = function () {
    var names = [];
    for (var name in this.modules) {
        if (this.modules.hasOwnProperty(name) && name !== "App")
            names.push(name);
    }
    names.sort();
    if (this.modules.hasOwnProperty("App"))
        names.unshift("App");
    var modules = [];
    for (var i = 0; i < names.length; ++i)
        modules.push([names[i], this.modules[names[i]]]);
    return {
        modules: CakePhpImporter.Join(modules),
        entities: CakePhpImporter.Join(this.entities),
        fields: CakePhpImporter.Join(this.fields),
        indexes: CakePhpImporter.Join(this.indexes),
        associations: CakePhpImporter.Join(this.associations),
        "many-to-many": CakePhpImporter.Join(this.manyToMany)
    };
};
