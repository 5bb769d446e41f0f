// Top-level code that fails while the file is evaluated.
throw new Error("top level failure");
