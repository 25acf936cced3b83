// metafile_fuzzer.cpp: libFuzzer target for the metafile player.
#include "fuzz_support.h"
#include "pictures/metafile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startHeadlessApplication(argc, argv);
    return 0;
}

// Inputs of an odd length are played for a screen at zoom 2 (each pixel of the picture 2 x 2
// pixels of its image), so both resolutions are explored at the cost of one play an input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int ratio = size % 2 == 1 ? 2 : 1;
    checkLoad(tk::decodeMetafile(QByteArrayView(data, static_cast<qsizetype>(size)), ratio));
    return 0;
}
