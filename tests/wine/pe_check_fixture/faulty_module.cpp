// A DLL with the faults the PE table check must find (see
// faulty_module.def, faulty_libmx.def and faulty_libmex.def): it is never
// loaded, only its tables are read.
#include <windows.h>

#include "mex.h"

// The name without the compatible-array-dimensions suffix, which a module
// built against the host's libmx must not import.
#undef mxCreateDoubleMatrix

extern "C" {

__declspec(dllimport) mxArray *mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity flag);

void faulty_helper(void) { MessageBeep(0); }

void faulty_by_ordinal(void) {}

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    if (nrhs != 1 || nlhs != 1 || !mxIsDouble(prhs[0]) || mxIsComplex(prhs[0]) ||
        mxGetNumberOfElements(prhs[0]) != 1) {
        mexErrMsgIdAndTxt("Faulty:module:args", "One real scalar required.");
    }
    plhs[0] = (mxCreateDoubleMatrix)(1, 1, mxREAL);
    *mxGetPr(plhs[0]) = mxGetScalar(prhs[0]);
}

}  // extern "C"
