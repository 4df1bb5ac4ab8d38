/* The MEX interface as a module sees it, for the builds that do not use a
 * host's own mex.h: the modules for this project's stand-in host (its libmx
 * and libmex are in tests/stand_in_host/) and the Windows modules, which
 * import the same operations through import libraries made from
 * packaging/windows/libmx.def and libmex.def.
 *
 * It declares the operations the modules use, with the host's documented
 * names and signatures in the compatible-array-dimensions form: sizes are
 * int, and mxCreateDoubleMatrix is the library symbol
 * mxCreateDoubleMatrix_700. GNU Octave builds use Octave's own mex.h. */
#ifndef MEX_API_MEX_H
#define MEX_API_MEX_H

#include <stddef.h>

#ifdef __cplusplus
#include <cstdbool>
extern "C" {
#else
#include <stdbool.h>
#endif

#if defined(_WIN32) && defined(MEX_HOST_BUILDING_LIBRARY)
#define MEX_HOST_API __declspec(dllexport)
#elif defined(_WIN32)
#define MEX_HOST_API __declspec(dllimport)
#else
#define MEX_HOST_API __attribute__((visibility("default")))
#endif

#if defined(__GNUC__)
#define MEX_HOST_NORETURN __attribute__((noreturn))
#else
#define MEX_HOST_NORETURN
#endif

typedef struct mxArray_tag mxArray;
typedef int mwSize;
typedef enum { mxREAL = 0, mxCOMPLEX = 1 } mxComplexity;

/* libmx */
MEX_HOST_API bool mxIsDouble(const mxArray *array);
MEX_HOST_API bool mxIsComplex(const mxArray *array);
MEX_HOST_API bool mxIsSparse(const mxArray *array);
MEX_HOST_API bool mxIsChar(const mxArray *array);
MEX_HOST_API size_t mxGetNumberOfElements(const mxArray *array);
MEX_HOST_API double mxGetScalar(const mxArray *array);
MEX_HOST_API mxArray *mxCreateDoubleMatrix_700(mwSize m, mwSize n, mxComplexity flag);
MEX_HOST_API double *mxGetPr(const mxArray *array);
#define mxCreateDoubleMatrix mxCreateDoubleMatrix_700

/* libmex: raises a host error with that identifier and text (a printf
 * format); the host abandons the call, so it does not return. */
MEX_HOST_API MEX_HOST_NORETURN void mexErrMsgIdAndTxt(const char *identifier, const char *format, ...);

/* The module's entry, called by the host. */
void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

#ifdef __cplusplus
}
#endif

#endif /* MEX_API_MEX_H */
