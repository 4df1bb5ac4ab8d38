// [integral, err] = sine_power_tail(s, eps, a): the module's one entry.
//
// Checks the argument and result counts and that each argument is a real
// double scalar, raising a host error at the first failure (before any
// result is created); then computes the integral of x^(-s)*sin(x) over
// [a, inf) to the relative error eps. The values themselves are passed on
// unchecked: the core answers every double (see its header). Nothing here
// throws or allocates: the results are the host's arrays.
#include "mex.h"
#include "quadrature/sine_power_tail_integral.h"

namespace {

bool is_real_double_scalar(const mxArray *array) {
    return mxIsDouble(array) && !mxIsComplex(array) && mxGetNumberOfElements(array) == 1;
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    if (nrhs != 3) {
        mexErrMsgIdAndTxt("MyToolbox:arrayProduct:nrhs", "3 inputs required.");
    }
    if (nlhs != 2) {
        mexErrMsgIdAndTxt("MyToolbox:arrayProduct:nlhs", "2 outputs required.");
    }
    for (int i = 0; i < 3; ++i) {
        if (!is_real_double_scalar(prhs[i])) {
            mexErrMsgIdAndTxt("MyToolbox:arrayProduct:notScalar",
                              "Input multiplier must be a scalar.");
        }
    }
    const double s = mxGetScalar(prhs[0]);
    const double eps = mxGetScalar(prhs[1]);
    const double a = mxGetScalar(prhs[2]);

    plhs[0] = mxCreateDoubleMatrix(1, 1, mxREAL);
    plhs[1] = mxCreateDoubleMatrix(1, 1, mxREAL);
    double *integral = mxGetPr(plhs[0]);
    double *error = mxGetPr(plhs[1]);

    sine_power_tail_integral(a, s, 1.0, eps, integral, error);
}
