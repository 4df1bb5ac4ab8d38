// The allocation functions the core calls, for the Windows modules: the
// node table takes its storage with new (std::nothrow) T[n] and gives it
// back with delete[] (quadrature/fourier_tail_node_table.h). libstdc++'s
// nothrow operator new[] calls the throwing operator new inside a try block,
// so linking it statically (the modules carry the compiler's runtime) brings
// in the whole exception machinery and, through its per-thread globals and
// its emergency pool's lock, winpthreads: about 115 kB in a module that
// throws nothing and starts no thread (sine_power_tail.mexw64 is 29 kB
// without them). These replacements take the memory from the C runtime's
// malloc and free directly, as libstdc++'s do underneath, and return null
// where malloc does (a module installs no new-handler, so libstdc++'s would
// return null there too). They replace the global functions of this module
// alone: each DLL resolves its own. Linked into every Windows module; the
// array kernel's threads still bring winpthreads into it.
#include <cstddef>
#include <cstdlib>
#include <new>

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept {
    return std::malloc(size != 0 ? size : 1);
}

void operator delete[](void *storage) noexcept { std::free(storage); }

void operator delete[](void *storage, std::size_t) noexcept { std::free(storage); }
