// The readers of the Eurofile PDUs, and the builders fed with the damaged bytes as names and values, over the
// input as one received block: the readers stay inside it and every bound holds.
#include "fuzz/fuzzing.h"
#include "tests/transfer/eurofile/fuzz/eftpdureaders.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzing::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Exactly the input's bytes: the address sanitizer sees every read past them.
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    eft::exerciseReaders(input, [](const char *what) { fuzzing::finding("a bound of the PDU readers broke:", what); });
    return 0;
}
