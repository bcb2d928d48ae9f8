// The save folder in the page. The page copies the save's files (and a journal left by a SAVE that
// was cut off) into a folder of the in-memory file system, and the shared POSIX storage works on
// that copy as on a folder on disk. When the user's folder may be written, every change made in
// the save folder goes to it first, through the page, and reaches the copy only once it is
// there; otherwise the copy is all there is, and the page offers it as a download after a SAVE.
#pragma once

namespace platform::web::folder {

// True once after a SAVE wrote into the copy alone.
bool takeWrittenInMemory();
// The program shows its screen: the load is over. What the load wrote into the copy alone (a
// SAVE that was cut off, undone there) is no SAVE of the user's, and is not offered as one.
void loaded();
// A new run: nothing written, and the page's entries in the storage table.
void reset();

}  // namespace platform::web::folder
