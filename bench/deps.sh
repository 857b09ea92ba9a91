#!/usr/bin/env bash
# The measuring scripts' own Debian packages: a virtual display, valgrind (callgrind and its
# client-request headers) and GNU time.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh" xvfb xauth valgrind time
