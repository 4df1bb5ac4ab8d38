/* Counts the threads the process starts, and its queries of its CPU
 * affinity mask, for gateway_host_test (Linux). Linked into the test host
 * ahead of the C library, this library's pthread_create and
 * sched_getaffinity come first in the process's symbol lookup: every call
 * (from a loaded module too) passes through them; they count it and hand
 * it on to the C library's. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>

static long started, affinity_queries;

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

__attribute__((visibility("default"))) long thread_count_affinity_queries(void) {
    return __atomic_load_n(&affinity_queries, __ATOMIC_SEQ_CST);
}

typedef int (*affinity_function)(pid_t, size_t, cpu_set_t *);

__attribute__((visibility("default"))) int sched_getaffinity(pid_t pid, size_t size, cpu_set_t *mask) {
    static affinity_function next;
    if (next == NULL) next = (affinity_function)dlsym(RTLD_NEXT, "sched_getaffinity");
    __atomic_add_fetch(&affinity_queries, 1, __ATOMIC_SEQ_CST);
    return next(pid, size, mask);
}
