#pragma once
// How the C library's allocator treats the program's large blocks. A print
// run makes and drops pictures of a card or a layer (a megabyte or more)
// for every card; by default each such block is mapped from the system and
// handed back when freed, and the heap's top is given back as soon as it is
// free, so that every card pays for fresh pages again (most of a merged
// run's time). Blocks up to 32 MiB stay in the heap, and up to 128 MiB of
// free heap top are kept for the next card; larger blocks still come from
// the system and go back to it.

namespace vlm {

// Called once at start-up, before the first large block is made.
void keepPictureBlocksInTheHeap();

} // namespace vlm
