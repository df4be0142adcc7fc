#!/usr/bin/env bash
# Lighthouse's measure of the web game's start, in its mobile preset (a slow
# phone CPU and network, simulated) and its desktop preset:
#
#   bash bench/lighthouse.sh [RUNS] [SITE]     (default 3 runs of build-web/site)
#   HOST=gzip bash bench/lighthouse.sh ...     (the site gzipped on the way)
#
# Serves SITE on 127.0.0.1 (bench/serve_site.py: the files as they are, or
# with HOST=gzip text, code and data gzipped as web hosts send them), runs Lighthouse 12.8
# (installed by npm into build-web/lighthouse the first time) in Debian's
# headless Chromium RUNS times per preset, and prints each run and the
# medians: first paint, largest paint, total blocking time, time to
# interactive, main-thread work, and the four category scores. The reports
# stay in build-web/lighthouse/reports, with
# Lighthouse's own log beside each. Not part of the test suite: the
# figures depend on the machine and its load.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
site="$(realpath "${2:-build-web/site}")"
tool="$PWD/build-web/lighthouse"
[ -f "$site/index.html" ] || { echo "lighthouse.sh: no site in $site (bash scripts/web-build.sh builds it)" >&2; exit 2; }
if [ ! -x "$tool/node_modules/.bin/lighthouse" ]; then
  mkdir -p "$tool"
  npm install --prefix "$tool" --no-audit --no-fund --loglevel=error lighthouse@12.8.2 >&2
fi
reports="$tool/reports"
mkdir -p "$reports"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
gzip=()
[ "${HOST:-}" = gzip ] && gzip=(--gzip)
python3 bench/serve_site.py "$site" "$port" "${gzip[@]}" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
for preset in mobile desktop; do
  flags=()
  [ "$preset" = desktop ] && flags=(--preset=desktop)
  for i in $(seq "$runs"); do
    CHROME_PATH="${SUMSIEGE_CHROMIUM:-/usr/bin/chromium}" "$tool/node_modules/.bin/lighthouse" \
      "http://127.0.0.1:$port/" "${flags[@]}" --quiet --output=json \
      --output-path="$reports/$preset-$i.json" \
      --chrome-flags="--headless=new --no-sandbox --disable-gpu" 2>"$reports/$preset-$i.log" ||
      { cat "$reports/$preset-$i.log" >&2; exit 1; }
  done
done
python3 - "$reports" "$runs" <<'PY'
import json, statistics, sys
folder, runs = sys.argv[1], int(sys.argv[2])
AUDITS = [('first paint', 'first-contentful-paint'), ('largest paint', 'largest-contentful-paint'),
          ('blocking', 'total-blocking-time'), ('interactive', 'interactive'),
          ('main thread', 'mainthread-work-breakdown')]
CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo']
for preset in ('mobile', 'desktop'):
    rows = []
    for i in range(1, runs + 1):
        r = json.load(open(f'{folder}/{preset}-{i}.json'))
        row = {}
        for label, key in AUDITS:
            a = r['audits'].get(key, {})
            row[label] = a.get('numericValue')
        for c in CATEGORIES:
            s = r['categories'][c]['score']
            row[c] = None if s is None else round(s * 100)
        row['warnings'] = ' '.join(r.get('runWarnings', []))[:80]
        rows.append(row)
    cols = [l for l, _ in AUDITS] + CATEGORIES
    print(f'{preset}:  ' + '  '.join(f'{c:>14}' for c in cols))
    fmt = lambda v, c: 'n/a' if v is None else (f'{v / 1000:.2f} s' if c in dict(AUDITS) and c != 'blocking' else
                                                 (f'{v:.0f} ms' if c == 'blocking' else str(v)))
    for i, row in enumerate(rows, 1):
        print(f'  run {i}: ' + '  '.join(f'{fmt(row[c], c):>14}' for c in cols))
    med = {}
    for c in cols:
        vals = [row[c] for row in rows if row[c] is not None]
        med[c] = statistics.median(vals) if len(vals) == len(rows) else None
    print('  median ' + '  '.join(f'{fmt(med[c], c):>14}' for c in cols))
PY
