// Top-level code that throws a plain text.
throw "top level text";
