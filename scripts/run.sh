#!/usr/bin/env bash
# Installs what is missing, builds the plug-in and starts it in the stand-in terminal,
# with its simulated market running. Without arguments two of the sample strategies are
# started; arguments replace that and go to the terminal as they are (for example
# --start OrderMomentum --order OrderMomentum --quit-after 60000; --help lists them all).
# Without a display the terminal runs under Xvfb.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
dir=$("$top/scripts/build.sh" release)
cd "$dir"
mkdir -p userdata
if [ "$#" -eq 0 ]; then
  set -- --start MaCrossover,RsiReversion
fi
if [ -n "${DISPLAY:-}" ]; then
  exec ./strategy-host --user-data ./userdata "$@"
else
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./strategy-host --user-data ./userdata "$@"
fi
