#!/usr/bin/env bash
# Runs speed_bench of two builds in turn, A B B A, A B B A, ..., so that a slow spell of
# a shared machine falls on both alike, and prints the median CPU time of one benchmark
# in each run, then the ratio B/A of each run to its neighbour of the other build and,
# beside it, A/A and B/B of each run to the previous run of the same build: what the
# machine alone moves a figure by.
#
#   bench/speed/alternate.sh BUILD_A BUILD_B ROUNDS BENCHMARK [speed_bench options...]
#
# BUILD_A and BUILD_B are build folders (build/release of two checkouts), BENCHMARK the
# full name of one benchmark (Dispatch/Loaded/strategies:100); the options go to every
# run, and should ask for repetitions, whose median is taken.
# Pinned to one core (taskset -c N before the command), the runs are steadier still.
set -euo pipefail
if [ $# -lt 4 ]; then
  echo "usage: $0 BUILD_A BUILD_B ROUNDS BENCHMARK [speed_bench options...]" >&2
  exit 2
fi
a=$1 b=$2 rounds=$3 benchmark=$4
shift 4

# The median CPU time, in µs, of the benchmark in one run of the build in $1, with the
# options after it.
median() {
  local folder=$1
  shift
  xvfb-run -a -s "-screen 0 1280x1024x24" "$folder/bench/speed/speed_bench" "$@" \
      --benchmark_time_unit=us --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="\"${benchmark}_median\"" '$1 == name { print $4 }'
}

order=()
for ((round = 0; round < rounds; ++round)); do
  order+=(A B B A)
done
results=()
for build in "${order[@]}"; do
  folder=$a
  [ "$build" = B ] && folder=$b
  time=$(median "$folder" "$@")
  [ -n "$time" ] || { echo "no median of $benchmark from $folder" >&2; exit 1; }
  results+=("$build $time")
  printf '%s %s µs\n' "$build" "$time"
done

printf '%s\n' "${results[@]}" | awk '
  { build[NR] = $1; time[NR] = $2 }
  END {
    for (i = 2; i <= NR; ++i) {
      if (build[i] != build[i - 1]) {
        ab = ab sprintf(" %.3f", build[i] == "B" ? time[i] / time[i - 1] : time[i - 1] / time[i])
      }
    }
    for (i = 1; i <= NR; ++i) {
      if (build[i] in last) {
        same[build[i]] = same[build[i]] sprintf(" %.3f", time[i] / last[build[i]])
      }
      last[build[i]] = time[i]
    }
    print "B/A, neighbours:" ab
    print "A/A, in turn:   " same["A"]
    print "B/B, in turn:   " same["B"]
  }'
