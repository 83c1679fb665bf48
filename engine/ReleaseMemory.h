// ReleaseMemory: empties a container and gives its memory back. `v = {}` would not: for a
// vector it picks the initializer-list assignment, which keeps the capacity.
#pragma once

namespace tolvane {

template <typename Container>
void ReleaseMemory(Container& held) {
    held = Container();
}

}  // namespace tolvane
