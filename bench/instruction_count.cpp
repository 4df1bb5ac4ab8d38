// One call of the module, the floor or QAWF for a benchmark case, for
// valgrind's callgrind to count its instructions: a measure of the work per
// call that, unlike time, does not depend on what else the machine runs.
//
// Usage: instruction_count --list
//          prints one "METHOD S A EPS" line per measurement (module, floor
//          and qawf at eps 1e-10 and 1e-15 for every case)
//        valgrind --tool=callgrind --toggle-collect='*measured_call*'
//                 instruction_count METHOD S A EPS
//          runs the call once to warm up (the dynamic linker resolves the
//          math functions in the first call) and once inside measured_call,
//          which is all that callgrind counts
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "bench_support.h"
#include "quadrature/sine_power_tail_integral.h"

namespace {

__attribute__((noinline)) void measured_call(const std::function<void()> &call) { call(); }

const char *const methods[] = {"module", "floor", "qawf"};

}  // namespace

int main(int argc, char **argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const BenchCase &c : bench_cases()) {
            for (double eps : {1e-10, 1e-15}) {
                for (const char *method : methods) std::printf("%s %g %g %g\n", method, c.s, c.a, eps);
            }
        }
        return 0;
    }
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s --list | METHOD S A EPS\n", argv[0]);
        return 2;
    }
    const std::string method = argv[1];
    const double s = std::strtod(argv[2], nullptr), a = std::strtod(argv[3], nullptr);
    const double eps = std::strtod(argv[4], nullptr);
    const BenchCase *found = nullptr;
    for (const BenchCase &c : bench_cases()) {
        if (c.s == s && c.a == a) found = &c;
    }
    if (!found) {
        std::fprintf(stderr, "no benchmark case s=%g a=%g\n", s, a);
        return 2;
    }
    const BenchCase c = *found;

    double value = 0.0, error = 0.0;
    std::function<void()> call;
    Floor floor(c, eps);
    Qawf qawf;
    if (method == "module") {
        call = [&] { sine_power_tail_integral(c.a, c.s, 1.0, eps, &value, &error); };
    } else if (method == "floor") {
        call = [&] { value = floor.run(); };
    } else if (method == "qawf") {
        call = [&] { qawf.run(c, eps, &value, &error); };
    } else {
        std::fprintf(stderr, "unknown method %s\n", method.c_str());
        return 2;
    }
    call();
    measured_call(call);
    std::printf("%s s=%g a=%g eps=%g: value %.17g\n", method.c_str(), s, a, eps, value);
    return 0;
}
