// Loads the built module the way a host does (by file name, then its
// mexFunction entry) and runs the calls of gateway_cases.txt through the
// stand-in host, checking each against its expected error or value.
//
// Usage: gateway_host_test MODULE CASES [--values]
// Prints a line per failure and "N passed, M failed"; exits non-zero on any
// failure. The same program runs on Linux and, cross-built, on Windows.
// --values also prints "value NAME INTEGRAL ESTIMATE" for each value case,
// the two results as the hexadecimal bits of the doubles, to compare the
// results of two builds. Besides the expectations of gateway_cases.txt, a
// case may expect "any": a value call whose results are only compared
// (real 1-by-1 doubles, the core's results), not checked against a
// reference.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "mex_host.h"
#include "quadrature/sine_power_tail_integral.h"

namespace {

mex_host_function load_entry(const char *path) {
#ifdef _WIN32
    HMODULE module = LoadLibraryA(path);
    if (module == nullptr) {
        std::fprintf(stderr, "cannot load %s (error %lu)\n", path, GetLastError());
        return nullptr;
    }
    return reinterpret_cast<mex_host_function>(
        reinterpret_cast<void *>(GetProcAddress(module, "mexFunction")));
#else
    void *module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
        return nullptr;
    }
    return reinterpret_cast<mex_host_function>(dlsym(module, "mexFunction"));
#endif
}

struct Case {
    std::string name;
    int results = 0;
    std::vector<std::string> arguments;
    std::string expected;  // error mnemonic, "value" or "any"
    double reference = 0.0;
};

std::vector<Case> read_cases(const char *path) {
    std::vector<Case> cases;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Case c;
        words >> c.name >> c.results;
        std::string word;
        while (words >> word && word != "->") c.arguments.push_back(word);
        words >> c.expected;
        if (c.expected == "value") words >> c.reference;
        cases.push_back(c);
    }
    return cases;
}

mxArray *make_argument(const std::string &word) {
    const size_t scalar[2] = {1, 1};
    const size_t pair[2] = {1, 2};
    const size_t empty[2] = {0, 0};
    if (word == "pair") {
        mxArray *array = mex_host_create_array(MEX_HOST_DOUBLE, 2, pair, false, false);
        mex_host_real(array)[0] = 1.0;
        mex_host_real(array)[1] = 2.0;
        return array;
    }
    if (word == "complex") {
        mxArray *array = mex_host_create_array(MEX_HOST_DOUBLE, 2, scalar, true, false);
        mex_host_real(array)[0] = 1.0;
        mex_host_imag(array)[0] = 2.0;
        return array;
    }
    if (word == "empty") return mex_host_create_array(MEX_HOST_DOUBLE, 2, empty, false, false);
    mex_host_class array_class = MEX_HOST_DOUBLE;
    double value = 1.0;
    if (word == "int32") {
        array_class = MEX_HOST_INT32;
    } else if (word == "logical") {
        array_class = MEX_HOST_LOGICAL;
    } else {
        value = std::strtod(word.c_str(), nullptr);
    }
    mxArray *array = mex_host_create_array(array_class, 2, scalar, false, false);
    mex_host_real(array)[0] = value;
    return array;
}

std::uint64_t bits_of(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// Runs one case; returns an empty string when it behaves as expected,
// otherwise what went wrong. With print_values, prints a value case's
// results.
std::string run_case(mex_host_function entry, const Case &c, bool print_values) {
    std::vector<mxArray *> arguments;
    for (const std::string &word : c.arguments) arguments.push_back(make_argument(word));
    const long arrays_before = mex_host_live_arrays();

    // Result slots start with a marker, so a write after an error shows.
    mxArray *const untouched = reinterpret_cast<mxArray *>(&arguments);
    std::vector<mxArray *> results(c.results + 1, untouched);
    mex_host_error error = {};
    const int raised =
        mex_host_call(entry, c.results, results.data(), static_cast<int>(arguments.size()),
                      const_cast<const mxArray **>(arguments.data()), &error);

    std::ostringstream problem;
    if (c.expected != "value" && c.expected != "any") {
        const std::string identifier = "MyToolbox:arrayProduct:" + c.expected;
        const char *message = c.expected == "nrhs"   ? "3 inputs required."
                              : c.expected == "nlhs" ? "2 outputs required."
                                                     : "Input multiplier must be a scalar.";
        if (!raised) {
            problem << "returned normally, expected error " << identifier;
        } else if (identifier != error.identifier || std::strcmp(message, error.message) != 0) {
            problem << "raised " << error.identifier << " \"" << error.message << "\", expected "
                    << identifier << " \"" << message << "\"";
        }
        for (mxArray *slot : results) {
            if (slot != untouched) problem << "; a result slot was written";
        }
        if (mex_host_live_arrays() != arrays_before) problem << "; arrays were left behind";
    } else if (raised) {
        problem << "raised " << error.identifier << " \"" << error.message << "\"";
    } else if (results[0] == untouched || results[1] == untouched) {
        problem << "returned without setting both results";
    } else {
        for (int i = 0; i < 2; ++i) {
            if (mex_host_rows(results[i]) != 1 || mex_host_columns(results[i]) != 1 ||
                !mxIsDouble(results[i]) || mxIsComplex(results[i])) {
                problem << "result " << i + 1 << " is not a real 1-by-1 double; ";
            }
        }
        const double integral = *mxGetPr(results[0]);
        const double estimate = *mxGetPr(results[1]);
        if (print_values) {
            std::printf("value %s %016" PRIx64 " %016" PRIx64 "\n", c.name.c_str(),
                        bits_of(integral), bits_of(estimate));
        }
        if (c.expected == "value") {
            const double relative = std::fabs(integral - c.reference) / std::fabs(c.reference);
            if (!(relative <= 2e-15)) problem << "integral " << integral << " off by " << relative;
            if (!(estimate > 0.0 && estimate < 1e-13)) problem << " estimate " << estimate;
        }
        // The module computes what the core computes for the same inputs.
        double core_integral, core_estimate;
        const double s = mxGetScalar(arguments[0]);
        const double eps = mxGetScalar(arguments[1]);
        const double a = mxGetScalar(arguments[2]);
        sine_power_tail_integral(a, s, 1.0, eps, &core_integral, &core_estimate);
        if (std::memcmp(&integral, &core_integral, sizeof integral) != 0 ||
            std::memcmp(&estimate, &core_estimate, sizeof estimate) != 0) {
            problem << " differs from the core's " << core_integral << ", " << core_estimate;
        }
        for (int i = 0; i < 2; ++i) mex_host_destroy_array(results[i]);
        if (results[2] != untouched) problem << "; a third result slot was written";
    }
    for (mxArray *array : arguments) mex_host_destroy_array(array);
    return problem.str();
}

}  // namespace

int main(int argc, char **argv) {
    const bool print_values = argc == 4 && std::strcmp(argv[3], "--values") == 0;
    if (argc != 3 && !print_values) {
        std::fprintf(stderr, "usage: %s MODULE CASES [--values]\n", argv[0]);
        return 2;
    }
    const mex_host_function entry = load_entry(argv[1]);
    if (entry == nullptr) {
        std::fprintf(stderr, "%s has no mexFunction\n", argv[1]);
        return 2;
    }
    const std::vector<Case> cases = read_cases(argv[2]);
    if (cases.empty()) {
        std::fprintf(stderr, "no cases in %s\n", argv[2]);
        return 2;
    }
    int passed = 0, failed = 0;
    for (const Case &c : cases) {
        const std::string problem = run_case(entry, c, print_values);
        if (problem.empty()) {
            ++passed;
        } else {
            ++failed;
            std::printf("FAIL %s: %s\n", c.name.c_str(), problem.c_str());
        }
    }
    if (mex_host_live_arrays() != 0) {
        ++failed;
        std::printf("FAIL %ld arrays still alive after all cases\n", mex_host_live_arrays());
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
