// Evaluated only when every file before it loaded.
var markerLoaded = true;
