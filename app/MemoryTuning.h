// How the process asks for memory. A run allocates large blocks stage after stage and frees
// each stage's blocks before the next stage allocates its own; kept in the process, freed
// blocks serve the next stage, whereas memory fresh from the system has every page faulted in
// and cleared on first touch, which is most of what a large run costs. Call before any thread
// starts.
#pragma once

namespace tolvane {

void TuneMemoryForRuns();
// A folder comparison reads many small files on threads at once: with the one arena of a
// file comparison they would queue for every allocation.
void TuneMemoryForFolders();

}  // namespace tolvane
