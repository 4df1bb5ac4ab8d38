/* Counts the threads the process starts, for gateway_host_test (Linux).
 * Linked into the test host ahead of the C library, this library's
 * pthread_create comes first in the process's symbol lookup: every thread
 * the process starts (std::thread in a loaded module included) passes
 * through it; it counts the call and hands it on to the C library's. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>

static long started;

__attribute__((visibility("default"))) long thread_count_started(void) {
    return __atomic_load_n(&started, __ATOMIC_SEQ_CST);
}

typedef int (*create_function)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);

__attribute__((visibility("default"))) int pthread_create(pthread_t *thread,
                                                          const pthread_attr_t *attributes,
                                                          void *(*start)(void *), void *argument) {
    static create_function next;
    if (next == NULL) next = (create_function)dlsym(RTLD_NEXT, "pthread_create");
    const int result = next(thread, attributes, start, argument);
    if (result == 0) __atomic_add_fetch(&started, 1, __ATOMIC_SEQ_CST);
    return result;
}
