# The accuracy diagram: the plain call's (sine_power_tail's) achieved
# relative error (filled) and the relative error it reports, err/|I|
# (open), against a, at eps = 1e-15 and 1e-10, and the achieved relative
# error of the accurate entry, the default of sine_power_tail_array
# (crosses). Data: the output of bench/accuracy.cpp, the first argument;
# output: the PNG named by the second.
#   gnuplot -c bench/accuracy.gp accuracy.tsv accuracy.png
data = ARG1
out = ARG2
set terminal pngcairo size 1100,460 font "DejaVu Sans,10"
set output out
set datafile separator "\t"
set logscale xy
set format x "10^{%T}"
set format y "10^{%T}"
set xrange [5e-4:2e6]
set yrange [1e-18:1e-7]
set xlabel "a"
set grid
set key top left
shown(x) = x > 1e-18 ? x : 1.5e-18   # an exact result is drawn at the bottom
set multiplot layout 1,2
array requests[2] = [1e-15, 1e-10]
array exponents[3] = [0.5, 1, 1.5]
do for [i = 1:2] {
  eps = requests[i]
  set title sprintf("eps = %g", eps)
  if (i == 1) { set key top left } else { set key bottom left }
  set ylabel "relative error"
  plot for [j = 1:3] data using ($1 == exponents[j] && $3 == eps ? $2 : NaN):(shown($6)) \
         with points pt 7 ps 0.8 lc j title sprintf("s = %g achieved", exponents[j]), \
       for [j = 1:3] data using ($1 == exponents[j] && $3 == eps ? $2 : NaN):($7 > 0 ? $7 : NaN) \
         with points pt 6 ps 1.1 lc j title sprintf("s = %g err/|I|", exponents[j]), \
       for [j = 1:3] data using ($1 == exponents[j] && $3 == eps ? $2 : NaN):(shown($8)) \
         with points pt 2 ps 0.9 lc j title sprintf("s = %g array default", exponents[j]), \
       eps with lines dt 2 lc rgb "gray" title "eps"
}
unset multiplot
