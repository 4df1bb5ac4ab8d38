// libmx of the stand-in host: the array objects and the mx operations a
// module calls on them. An array it cannot create raises the host error
// mex_host:outOfMemory (through libmex), as a host's allocation failure does.
//
// Arrays are stored as the hosts store them: a full array holds every
// element, in column-major order; a sparse array (2-D, double or logical)
// holds its nonzero elements alone, column by column, with their rows and
// each column's first stored element (compressed columns). Each array's
// values sit in a heap block of exactly their number, so that a module
// reading a sparse array's data as if it held every element reads past the
// block, which AddressSanitizer reports.
#include <atomic>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "mex_host.h"

struct mxArray_tag {
    mex_host_class array_class;
    bool complex;
    bool sparse;
    std::vector<size_t> dims;
    size_t stored;                  // values held: every element, or the nonzeros
    std::unique_ptr<double[]> real;  // `stored` values
    std::unique_ptr<double[]> imag;  // `stored` values, or none unless complex
    std::vector<size_t> rows;        // sparse: the row of each stored value
    std::vector<size_t> column_start;  // sparse: columns + 1 offsets into the values
};

namespace {

std::atomic<long> live_arrays{0};

// Like a host with 1 TiB of memory (on any machine, and under the
// sanitizers, whose allocators abort rather than fail).
bool fits(double elements, bool complex) {
    return elements * sizeof(double) * (complex ? 2.0 : 1.0) <= 1099511627776.0;
}

// A block of `count` zero doubles, never null (a block of none included).
std::unique_ptr<double[]> values(size_t count) {
    return std::unique_ptr<double[]>(new (std::nothrow) double[count]());
}

mxArray *create_full(mex_host_class array_class, size_t ndims, const size_t *dims, bool complex) {
    double elements = 1.0;
    size_t count = 1;
    for (size_t d = 0; d < ndims; ++d) {
        elements *= static_cast<double>(dims[d]);
        count *= dims[d];
    }
    if (!fits(elements, complex)) return nullptr;
    mxArray *array = new (std::nothrow) mxArray_tag;
    if (array == nullptr) return nullptr;
    try {
        array->dims.assign(dims, dims + ndims);
    } catch (const std::exception &) {
        delete array;
        return nullptr;
    }
    array->array_class = array_class;
    array->complex = complex;
    array->sparse = false;
    array->stored = count;
    array->real = values(count);
    if (complex) array->imag = values(count);
    if (array->real == nullptr || (complex && array->imag == nullptr)) {
        delete array;
        return nullptr;
    }
    ++live_arrays;
    return array;
}

}  // namespace

extern "C" {

mxArray *mex_host_create_array(mex_host_class array_class, size_t ndims, const size_t *dims,
                               bool complex) {
    return create_full(array_class, ndims, dims, complex);
}

mxArray *mex_host_create_sparse(mex_host_class array_class, size_t rows, size_t columns,
                                const double *real, const double *imag) {
    if (array_class != MEX_HOST_DOUBLE && array_class != MEX_HOST_LOGICAL) return nullptr;
    const bool complex = imag != nullptr;
    if (complex && array_class != MEX_HOST_DOUBLE) return nullptr;
    if (!fits(static_cast<double>(rows) * static_cast<double>(columns), complex)) return nullptr;
    mxArray *array = new (std::nothrow) mxArray_tag;
    if (array == nullptr) return nullptr;
    array->array_class = array_class;
    array->complex = complex;
    array->sparse = true;
    size_t stored = 0;
    for (size_t i = 0; i < rows * columns; ++i) {
        if (real[i] != 0.0 || (complex && imag[i] != 0.0)) ++stored;
    }
    array->stored = stored;
    array->real = values(stored);
    if (complex) array->imag = values(stored);
    try {
        array->dims = {rows, columns};
        array->rows.reserve(stored);
        array->column_start.reserve(columns + 1);
    } catch (const std::exception &) {
        delete array;
        return nullptr;
    }
    if (array->real == nullptr || (complex && array->imag == nullptr)) {
        delete array;
        return nullptr;
    }
    size_t next = 0;
    for (size_t c = 0; c < columns; ++c) {
        array->column_start.push_back(next);
        for (size_t r = 0; r < rows; ++r) {
            const size_t i = c * rows + r;
            if (real[i] == 0.0 && !(complex && imag[i] != 0.0)) continue;
            array->real[next] = real[i];
            if (complex) array->imag[next] = imag[i];
            array->rows.push_back(r);
            ++next;
        }
    }
    array->column_start.push_back(next);
    ++live_arrays;
    return array;
}

void mex_host_destroy_array(mxArray *array) {
    if (array == nullptr) return;
    delete array;
    --live_arrays;
}

double *mex_host_real(mxArray *array) { return array->real.get(); }

double *mex_host_imag(mxArray *array) { return array->complex ? array->imag.get() : nullptr; }

size_t mex_host_stored(const mxArray *array) { return array->stored; }

size_t mex_host_rows(const mxArray *array) { return array->dims.empty() ? 0 : array->dims[0]; }

size_t mex_host_columns(const mxArray *array) {
    size_t columns = 1;
    for (size_t i = 1; i < array->dims.size(); ++i) columns *= array->dims[i];
    return array->dims.empty() ? 0 : columns;
}

long mex_host_live_arrays(void) { return live_arrays.load(); }

bool mxIsDouble(const mxArray *array) { return array->array_class == MEX_HOST_DOUBLE; }

bool mxIsComplex(const mxArray *array) { return array->complex; }

bool mxIsSparse(const mxArray *array) { return array->sparse; }

bool mxIsChar(const mxArray *array) { return array->array_class == MEX_HOST_CHAR; }

size_t mxGetNumberOfElements(const mxArray *array) {
    if (array->dims.empty()) return 0;
    size_t count = 1;
    for (size_t d : array->dims) count *= d;
    return count;
}

// The first stored value: a full array's first element, a sparse array's
// first nonzero (0 where none is stored), as the hosts document it.
double mxGetScalar(const mxArray *array) { return array->stored == 0 ? 0.0 : array->real[0]; }

mxArray *mxCreateDoubleMatrix_700(mwSize m, mwSize n, mxComplexity flag) {
    const size_t dims[2] = {m < 0 ? 0 : static_cast<size_t>(m), n < 0 ? 0 : static_cast<size_t>(n)};
    mxArray *array = create_full(MEX_HOST_DOUBLE, 2, dims, flag == mxCOMPLEX);
    if (array == nullptr) {
        // As a host does: the failure abandons the module's call.
        mexErrMsgIdAndTxt("mex_host:outOfMemory", "out of memory for a %d-by-%d double array", m, n);
    }
    return array;
}

double *mxGetPr(const mxArray *array) { return array->real.get(); }

}  // extern "C"
