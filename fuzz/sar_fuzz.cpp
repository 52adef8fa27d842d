// The restore engine on one volume of the system's own archive format, as bytes.
#include "fuzz/fuzzing.h"
#include "fuzz/restoreharness.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzing::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static fuzzing::RestoreDrive drive;
    static fuzzing::VolumeRestore engine; // one writer thread for all runs, as in a program that restores twice
    engine.kind = QStringLiteral("SAR");
    engine.volumes = {QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))};
    drive.run(engine);
    return 0;
}
