/* Host side of the stand-in host: what a test host uses to make argument
 * arrays, call a module's mexFunction the way the host does, and read the
 * results. A module never includes this; it sees only mex_api/mex.h. */
#ifndef MEX_HOST_MEX_HOST_H
#define MEX_HOST_MEX_HOST_H

#include "mex.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
    MEX_HOST_DOUBLE,
    MEX_HOST_SINGLE,
    MEX_HOST_INT8,
    MEX_HOST_UINT8,
    MEX_HOST_INT16,
    MEX_HOST_UINT16,
    MEX_HOST_INT32,
    MEX_HOST_UINT32,
    MEX_HOST_INT64,
    MEX_HOST_UINT64,
    MEX_HOST_LOGICAL,
    MEX_HOST_CHAR,
    MEX_HOST_CELL,
    MEX_HOST_STRUCT
} mex_host_class;

/* A new full array of that class and size, all elements zero. Numeric
 * values are held as doubles whatever the class; set them through
 * mex_host_real and mex_host_imag (NULL unless complex). */
MEX_HOST_API mxArray *mex_host_create_array(mex_host_class array_class, size_t ndims,
                                            const size_t *dims, bool complex);
/* A new sparse array (the hosts have them of class double or logical, 2-D
 * only; NULL for any other) of rows-by-columns elements, given in
 * column-major order (imag NULL unless complex): it keeps the elements
 * whose real or imaginary part is not zero (a NaN included), as a host's
 * sparse() does, and nothing of the others. */
MEX_HOST_API mxArray *mex_host_create_sparse(mex_host_class array_class, size_t rows,
                                             size_t columns, const double *real,
                                             const double *imag);
MEX_HOST_API void mex_host_destroy_array(mxArray *array);
/* The stored values: every element of a full array, only the nonzeros of
 * a sparse one (mex_host_stored of them, column by column). */
MEX_HOST_API double *mex_host_real(mxArray *array);
MEX_HOST_API double *mex_host_imag(mxArray *array);
MEX_HOST_API size_t mex_host_stored(const mxArray *array);
MEX_HOST_API size_t mex_host_rows(const mxArray *array);
MEX_HOST_API size_t mex_host_columns(const mxArray *array);
/* Arrays alive now, made by either the host or a module. */
MEX_HOST_API long mex_host_live_arrays(void);

typedef void (*mex_host_function)(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

typedef struct {
    char identifier[256];
    char message[1024];
} mex_host_error;

/* Calls the module's entry. Returns 0 when it returned normally, 1 when it
 * raised a host error (described in *error; the call is abandoned). */
MEX_HOST_API int mex_host_call(mex_host_function entry, int nlhs, mxArray *plhs[], int nrhs,
                               const mxArray *prhs[], mex_host_error *error);

#ifdef __cplusplus
}
#endif

#endif /* MEX_HOST_MEX_HOST_H */
