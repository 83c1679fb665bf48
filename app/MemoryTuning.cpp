#include "app/MemoryTuning.h"

#include <malloc.h>

namespace tolvane {
namespace {

constexpr int kFolderArenas = 8;

}  // namespace

void TuneMemoryForRuns() {
    // One arena: threads of a stage take their blocks from where the last stage freed them.
    mallopt(M_ARENA_MAX, 1);
    // Blocks up to 256 MiB come from the heap, which keeps them when freed; an input file of
    // its own is mapped or read into a block of its own size either way.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
}

void TuneMemoryForFolders() {
    mallopt(M_ARENA_MAX, kFolderArenas);
}

}  // namespace tolvane
