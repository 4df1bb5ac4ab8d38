// libmex of the stand-in host: calling a module's entry and the error call
// that abandons it. mexErrMsgIdAndTxt jumps back to the host frame of the
// current call (per thread); a module's frames hold no objects with
// destructors, as a MEX entry must not.
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mex_host.h"

namespace {

struct Call {
    std::jmp_buf abandon;
    mex_host_error *error;
};

thread_local Call *current_call = nullptr;

}  // namespace

extern "C" {

int mex_host_call(mex_host_function entry, int nlhs, mxArray *plhs[], int nrhs,
                  const mxArray *prhs[], mex_host_error *error) {
    Call call;
    call.error = error;
    Call *outer = current_call;
    current_call = &call;
    if (setjmp(call.abandon) != 0) {
        current_call = outer;
        return 1;
    }
    entry(nlhs, plhs, nrhs, prhs);
    current_call = outer;
    return 0;
}

void mexErrMsgIdAndTxt(const char *identifier, const char *format, ...) {
    Call *call = current_call;
    if (call == nullptr) {
        std::fprintf(stderr, "mexErrMsgIdAndTxt called outside a host call: %s\n", identifier);
        std::abort();
    }
    std::snprintf(call->error->identifier, sizeof call->error->identifier, "%s", identifier);
    va_list args;
    va_start(args, format);
    std::vsnprintf(call->error->message, sizeof call->error->message, format, args);
    va_end(args);
    std::longjmp(call->abandon, 1);
}

}  // extern "C"
