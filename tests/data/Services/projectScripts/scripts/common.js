// Functions of the script service tests: scanners with each kind of answer, failing functions
// and the module information.
var loadedFiles = ["common.js"];

function ScanDirectory(directory) {
    return [directory + "/schema/a.yml", directory + "/schema/b.yml", directory + "/c.yml"];
}

function ScanOne(directory) {
    return directory + "/schema.yml";
}

function ScanNothing(directory) {
}

function ScanNull(directory) {
    return null;
}

function ThrowText() {
    throw "plain text failure";
}

function ThrowObject() {
    throw { toString: function () { return "thrown object failure"; } };
}

function ThrowError() {
    throw new Error("error object failure");
}

function NotAFunction() {
}
NotAFunction = 42;

function ModuleInfo(first, second) {
    return { module: first, storage: second, count: 2 };
}

function NoObject() {
    return "just text";
}
