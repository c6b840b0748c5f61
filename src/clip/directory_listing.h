#pragma once

namespace clip {

// Asks for a directory and lists the names of its regular files, 13 between pauses. The
// caller's window and text attribute are back as they were on return.
void DosDirectory();

} // namespace clip
