// The compiled-in images of the windowed program. A static library's resources are linked in
// only when something refers to them; this does.
#pragma once

namespace tolvane {

void InitResources();

}  // namespace tolvane
