#!/usr/bin/env bash
# Configures and builds one variant of the project: "release" (default) or "sanitize"
# (AddressSanitizer and UndefinedBehaviorSanitizer). Names after the variant build only
# those targets (and what they need); without them everything is built. Prints the
# build folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
variant=${1:-release}
shift || true
dir="$top/build/$variant"
case "$variant" in
  release)  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) options=(-DCMAKE_BUILD_TYPE=Debug -DSP_SANITIZE=ON -DSP_BUILD_BENCHMARKS=OFF) ;;
  *) echo "unknown variant $variant" >&2; exit 2 ;;
esac
cmake -S "$top" -B "$dir" "${options[@]}" >&2
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build "$dir" -j "$(nproc)" "${targets[@]}" >&2
echo "$dir"
