#pragma once

namespace clip {

// "File Get": asks for a text file, shows it page by page with a bar, and copies the lines the
// user clips (up to 10) into FileClip. Nothing is pasted here; the clipboard's Import does that.
void TextFileViewer();

} // namespace clip
