// libmx of the stand-in host: the array objects and the mx operations a
// module calls on them. An array it cannot create raises the host error
// mex_host:outOfMemory (through libmex), as a host's allocation failure does.
#include <atomic>
#include <cstdlib>
#include <exception>
#include <new>
#include <vector>

#include "mex_host.h"

struct mxArray_tag {
    mex_host_class array_class;
    bool complex;
    bool sparse;
    std::vector<size_t> dims;
    std::vector<double> real;
    std::vector<double> imag;
};

namespace {

std::atomic<long> live_arrays{0};

mxArray *create(mex_host_class array_class, size_t ndims, const size_t *dims, bool complex,
                bool sparse) {
    mxArray *array = new (std::nothrow) mxArray_tag;
    if (array == nullptr) return nullptr;
    array->array_class = array_class;
    array->complex = complex;
    array->sparse = sparse;
    array->dims.assign(dims, dims + ndims);
    // Like a host with 1 TiB of memory (on any machine, and under the
    // sanitizers, whose allocators abort rather than fail).
    double bytes = sizeof(double) * (complex ? 2.0 : 1.0);
    for (size_t d : array->dims) bytes *= static_cast<double>(d);
    size_t count = 1;
    for (size_t d : array->dims) count *= d;
    if (bytes > 1099511627776.0) {
        delete array;
        return nullptr;
    }
    try {
        array->real.assign(count, 0.0);
        if (complex) array->imag.assign(count, 0.0);
    } catch (const std::exception &) {  // bad_alloc, length_error
        delete array;
        return nullptr;
    }
    ++live_arrays;
    return array;
}

}  // namespace

extern "C" {

mxArray *mex_host_create_array(mex_host_class array_class, size_t ndims, const size_t *dims,
                               bool complex, bool sparse) {
    return create(array_class, ndims, dims, complex, sparse);
}

void mex_host_destroy_array(mxArray *array) {
    if (array == nullptr) return;
    delete array;
    --live_arrays;
}

double *mex_host_real(mxArray *array) { return array->real.data(); }

double *mex_host_imag(mxArray *array) { return array->complex ? array->imag.data() : nullptr; }

size_t mex_host_rows(const mxArray *array) { return array->dims.empty() ? 0 : array->dims[0]; }

size_t mex_host_columns(const mxArray *array) {
    size_t columns = 1;
    for (size_t i = 1; i < array->dims.size(); ++i) columns *= array->dims[i];
    return array->dims.empty() ? 0 : columns;
}

long mex_host_live_arrays(void) { return live_arrays.load(); }

bool mxIsDouble(const mxArray *array) { return array->array_class == MEX_HOST_DOUBLE; }

bool mxIsComplex(const mxArray *array) { return array->complex; }

size_t mxGetNumberOfElements(const mxArray *array) {
    if (array->dims.empty()) return 0;
    size_t count = 1;
    for (size_t d : array->dims) count *= d;
    return count;
}

double mxGetScalar(const mxArray *array) {
    if (array->real.empty()) return 0.0;
    return array->real[0];
}

mxArray *mxCreateDoubleMatrix_700(mwSize m, mwSize n, mxComplexity flag) {
    const size_t dims[2] = {m < 0 ? 0 : static_cast<size_t>(m), n < 0 ? 0 : static_cast<size_t>(n)};
    mxArray *array = create(MEX_HOST_DOUBLE, 2, dims, flag == mxCOMPLEX, false);
    if (array == nullptr) {
        // As a host does: the failure abandons the module's call.
        mexErrMsgIdAndTxt("mex_host:outOfMemory", "out of memory for a %d-by-%d double array", m, n);
    }
    return array;
}

double *mxGetPr(const mxArray *array) { return const_cast<mxArray *>(array)->real.data(); }

}  // extern "C"
