// bench/accuracy --figures (accuracy_figures.cpp): the accuracy and
// estimate figures the README, the help texts and the C++ header state.
#ifndef BENCH_ACCURACY_FIGURES_H
#define BENCH_ACCURACY_FIGURES_H

#include <cstdio>

// Writes one tab-separated line per figure (name, value, where), after a
// header line.
void print_figures(std::FILE *out);

#endif  // BENCH_ACCURACY_FIGURES_H
