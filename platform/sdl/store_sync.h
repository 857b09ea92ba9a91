#pragma once
// Makes a store write durable where the folder alone is not. On the desktop the store file is
// already on disk (written, fsynced, renamed) when it returns; in the browser the folder is an
// in-memory file system mounted over IndexedDB, and persistStore() copies it out.
namespace of::sdl {

// After the store file was written: start making it durable. Never blocks.
void persistStore();

}  // namespace of::sdl
