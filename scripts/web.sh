#!/usr/bin/env bash
# Builds the web game and serves it on http://127.0.0.1:PORT/ (default 8080;
# give another as the first argument, 0 for any free one). Stop with Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-build.sh
port=${1:-8080}
echo "Sum Siege is at http://127.0.0.1:$port/ (build-web/site; Ctrl-C stops)" >&2
exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory build-web/site "$port"
