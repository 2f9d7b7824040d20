#!/usr/bin/env bash
# Runs the history benchmark against a build and prints its rows of the performance table
# (Markdown). Usage: bash bench/history.sh BUILD_DIR   (a Release build with -DQUORREL_BENCH=ON)
set -euo pipefail
build=$(cd "${1:?usage: bash bench/history.sh BUILD_DIR}" && pwd)
program=$build/bench/quorrel_bench_history
[ -x "$program" ] || { echo "history.sh: $program is missing (build with -DQUORREL_BENCH=ON)" >&2; exit 2; }
export SDL_AUDIODRIVER=dummy
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json >"$out" 2>/dev/null
python3 - "$out" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
median = {r["run_name"].split("/iterations")[0]: r for r in runs if r.get("aggregate_name") == "median"}
rec, frame = median["History/record"], median["History/progressFirstFrame"]
size = frame.get("db_bytes", 0)
print("| measure | median of 5 | budget |")
print("|---|---|---|")
t = rec["real_time"] * ms[rec["time_unit"]]
print("| recording a finished game, main thread | %.2f µs (%.4f ms) | 0.1 ms |" % (t * 1000, t))
print("| progress screen, first frame with 10,000 games stored | %.2f ms | 16.7 ms |" % (frame["real_time"] * ms[frame["time_unit"]]))
print("| the same, the process's first (its texts drawn for the first time) | %.2f ms | 16.7 ms |" % frame.get("cold_ms", 0))
read = median["History/readFigures"]
print("| the reads behind one tab, 10,000 games stored (counts, best, 100 results, 20 games) | %.2f ms | |" % (read["real_time"] * ms[read["time_unit"]]))
print("| database size for 10,000 games | %.2f MB (%d bytes a game) | |" % (size / 1e6, size / 10000))
PY
