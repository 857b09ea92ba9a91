#pragma once
// OF_PER_THREAD: one copy of a variable per thread, where the program has threads. The browser
// build runs on one thread, and its compiler, once bulk memory is on, only lays out thread-local
// storage for shared memory: there a plain variable is the same thing.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define OF_PER_THREAD
#else
#define OF_PER_THREAD thread_local
#endif
