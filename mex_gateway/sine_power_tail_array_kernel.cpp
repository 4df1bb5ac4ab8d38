// [I, err, size] = sine_power_tail_array_kernel(s, eps, a, size_s, size_eps, size_a, threads[, mode])
// [I, err] = sine_power_tail_array_kernel(s, eps, a, threads, mode[, option])   (the short form)
//
// The compiled part of sine_power_tail_array (sine_power_tail_array.m), in
// the folder private/ beside it: the forms, checks and work split of every
// array function's compiled part (power_tail_array_kernel.h), with the
// identifiers sine_power_tail:array:* and the messages naming
// sine_power_tail_array. Its modes: 0 the plain rule, each element by the
// same core call as the scalar entry sine_power_tail makes
// (sine_power_tail_integral at omega 1; the full form's mode where none is
// given), and 1 the accurate entry sine_power_tail_integral_accurate.
#include "power_tail_array_kernel.h"
#include "quadrature/sine_power_tail_integral.h"
#include "quadrature/sine_power_tail_worker_table.h"

namespace {

void plain(double a, double s, double eps, double *integral, double *error) {
    sine_power_tail_integral(a, s, 1.0, eps, integral, error);
}

void plain_with_nodes(double a, double s, double eps, FourierTailNodeTable &nodes, double *integral,
                      double *error) {
    sine_power_tail_integral(a, s, 1.0, eps, nodes, integral, error);
}

const ArrayFunction kSinePowerTailArray = {
    "sine_power_tail",
    {plain, sine_power_tail_integral_accurate},
    {plain_with_nodes, sine_power_tail_integral_accurate},
};

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    power_tail_array_kernel(kSinePowerTailArray, nlhs, plhs, nrhs, prhs);
}
