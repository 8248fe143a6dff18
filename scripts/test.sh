#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice: plain, and
# under AddressSanitizer and UndefinedBehaviorSanitizer. Window tests run under Xvfb.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"

# The sanitizer runtime of this compiler takes a thread-local block that happens to lie 16
# bytes past a page boundary for one in an old glibc layout, and its leak check at exit
# then scans a bogus range and dies ("Tracer caught signal 11") with no leak found. Without
# that interception such blocks are plain heap blocks, checked for leaks like any other.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/tests/support/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

for variant in release sanitize; do
  dir=$("$top/scripts/build.sh" "$variant")
  echo "== tests: $variant"
  (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24" \
      ctest --output-on-failure --timeout 600 -j "$(nproc)")
done
