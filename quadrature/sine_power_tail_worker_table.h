// The sine-power entries and the cosine entry with the rule's nodes from a
// table the caller keeps (FourierTailNodeTable, fourier_tail_node_table.h),
// one per worker thread: for callers that run many calls with one eps, as
// the array functions' workers do. Each gives the same two doubles as its
// entry in sine_power_tail_integral.h, which is the same code with a table
// of its own; the call prepares the table for its eps (and omega), so any
// table may be passed, but never one that another thread uses at the same
// time (the call writes to it). Internal to the core, like the rule: not
// installed.
#ifndef QUADRATURE_SINE_POWER_TAIL_WORKER_TABLE_H
#define QUADRATURE_SINE_POWER_TAIL_WORKER_TABLE_H

#include "fourier_tail_node_table.h"

// sine_power_tail_integral(a, s, omega, eps, integral, error).
void sine_power_tail_integral(double a, double s, double omega, double eps,
                              FourierTailNodeTable &nodes, double *integral, double *error);

// sine_power_tail_integral_accurate(a, s, eps, integral, error).
void sine_power_tail_integral_accurate(double a, double s, double eps,
                                       FourierTailNodeTable &nodes, double *integral,
                                       double *error);

// cosine_power_tail_integral(a, s, eps, integral, error).
void cosine_power_tail_integral(double a, double s, double eps, FourierTailNodeTable &nodes,
                                double *integral, double *error);

#endif  // QUADRATURE_SINE_POWER_TAIL_WORKER_TABLE_H
