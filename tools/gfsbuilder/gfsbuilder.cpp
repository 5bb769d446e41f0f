// Build-time tool: packs the files listed by a descriptor into an application data archive,
// enciphered with the key and IV defaults that the program reads from its settings.
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnGfs/gfscryptosettings.h>
#include <qnCore/qnGfs/gfsdescriptor.h>
#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnSystem/processlocale.h>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <descriptor.xml> <archive.gfs>\n", argv[0]);
        return 1;
    }
    try {
        Quenta::SetProcessLocale();
        Quenta::CGfsEncoderDecoredCryptoppAES aes;
        Quenta::CGfsCryptoSettings::ConfigureWithDefaults(aes);
        Quenta::CGfsDescriptor descriptor(&aes);
        descriptor.LoadDescriptor(String::ConvertToWide(argv[1], -1, "UTF-8").c_str());
        descriptor.WriteArchive(String::ConvertToWide(argv[2], -1, "UTF-8").c_str());
        std::printf("%s: %u entries\n", argv[2],
                    static_cast<unsigned int>(descriptor.GetEntries().size()));
        return 0;
    } catch (const Quenta::exception& e) {
        std::fprintf(stderr, "%s\n", String::ConvertToStdString(e.GetDiagnosticInformation()).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
