#!/usr/bin/env bash
# Installs what is missing, builds what the run needs (the plug-in, the stand-in
# terminal and the script editor; tests and benchmarks are left to scripts/test.sh) and
# starts the plug-in in the stand-in terminal, with its simulated market running.
# Without arguments two of the sample strategies are started; arguments replace that and
# go to the terminal as they are (for example --start OrderMomentum --order OrderMomentum
# --quit-after 60000; --help lists them all). The user's scripts, settings and workbooks
# are kept in ~/.local/share/strategy-host (or $XDG_DATA_HOME/strategy-host) unless
# --user-data names another folder. Without a display the terminal runs under Xvfb.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
dir=$("$top/scripts/build.sh" release strategy_plugin strategy-host)
cd "$dir"
if [ "$#" -eq 0 ]; then
  set -- --start MaCrossover,RsiReversion
fi
if [ -n "${DISPLAY:-}" ]; then
  exec ./strategy-host "$@"
else
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./strategy-host "$@"
fi
