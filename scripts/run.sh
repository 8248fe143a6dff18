#!/usr/bin/env bash
# Installs what is missing, builds the plug-in and starts it in the stand-in host
# terminal. Without a display the host runs under Xvfb. Extra arguments go to the host
# (for example --quit-after 3000).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
dir=$("$top/scripts/build.sh" release)
cd "$dir"
mkdir -p userdata
if [ -n "${DISPLAY:-}" ]; then
  exec ./strategy-host --user-data ./userdata "$@"
else
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./strategy-host --user-data ./userdata "$@"
fi
