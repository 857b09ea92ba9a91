#pragma once
// Large blocks go back to the system when freed. glibc's malloc otherwise raises the size it
// maps blocks separately from each time such a block is freed, so the next picture painted
// (a galaxy, a background tile: a megabyte or so, freed once it is a texture) lands in the heap
// and its pages stay resident after it is freed. A fixed bound keeps them separate; the driver's
// blocks of up to 128 kB, made and freed every frame, stay in the heap.
namespace of::sdl {

void returnLargeBlocksWhenFreed();

}  // namespace of::sdl
