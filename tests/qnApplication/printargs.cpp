// Writes each argument after the program path on a line of its own into the file named by
// TOLVI_PRINTARGS_OUT, so a test can see exactly which arguments a started program received.
// The file appears whole (written aside, then renamed), so a test may poll for it.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const char* path = std::getenv("TOLVI_PRINTARGS_OUT");
    if (path == nullptr)
        return 2;
    const std::string part = std::string(path) + ".part";
    std::FILE* file = std::fopen(part.c_str(), "w");
    if (file == nullptr)
        return 3;
    for (int i = 1; i < argc; ++i)
        std::fprintf(file, "%s\n", argv[i]);
    std::fclose(file);
    return std::rename(part.c_str(), path) == 0 ? 0 : 4;
}
