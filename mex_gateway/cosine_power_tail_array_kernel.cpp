// [C, err, size] = cosine_power_tail_array_kernel(s, eps, a, size_s, size_eps, size_a, threads, 1)
// [C, err] = cosine_power_tail_array_kernel(s, eps, a, threads, 1[, option])   (the short form)
//
// The compiled part of cosine_power_tail_array (cosine_power_tail_array.m),
// in the folder private/ beside it: the forms, checks and work split of
// every array function's compiled part (power_tail_array_kernel.h), with the
// identifiers cosine_power_tail:array:* and the messages naming
// cosine_power_tail_array. Its one mode is 1, each element by the cosine
// entry cosine_power_tail_integral; the mode 0, and the full form without a
// mode, are refused (cosine_power_tail:array:kernelCall).
#include "power_tail_array_kernel.h"
#include "quadrature/sine_power_tail_integral.h"
#include "quadrature/sine_power_tail_worker_table.h"

namespace {

const ArrayFunction kCosinePowerTailArray = {
    "cosine_power_tail",
    {nullptr, cosine_power_tail_integral},
    {nullptr, cosine_power_tail_integral},
};

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    power_tail_array_kernel(kCosinePowerTailArray, nlhs, plhs, nrhs, prhs);
}
