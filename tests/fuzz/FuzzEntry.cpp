// libFuzzer's entry point, the same for every target (and called by the seed replayer): the
// input bytes go to the target's FuzzOneInput as a reader.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tolvane::fuzz::InputReader input(data, size);
    tolvane::fuzz::FuzzOneInput(input);
    return 0;
}
