// A block that never ends.
function Unfinished() {
    var x = 1;
