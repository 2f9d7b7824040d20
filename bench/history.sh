#!/usr/bin/env bash
# Runs the history benchmark against a build and prints its rows of the performance table
# (Markdown), with 10,000, 100,000 and 1,000,000 games stored. Usage: bash bench/history.sh
# BUILD_DIR [REPETITIONS]   (a Release build with -DQUORREL_BENCH=ON; the file grows to about
# 300 MB in a temporary folder, and filling it takes a minute or two the first time of each run)
set -euo pipefail
build=$(cd "${1:?usage: bash bench/history.sh BUILD_DIR [REPETITIONS]}" && pwd)
reps=${2:-3}
program=$build/bench/quorrel_bench_history
[ -x "$program" ] || { echo "history.sh: $program is missing (build with -DQUORREL_BENCH=ON)" >&2; exit 2; }
export SDL_AUDIODRIVER=dummy
out=$(mktemp)
trap 'rm -f "$out"' EXIT
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
"$program" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true --benchmark_format=json >"$out" 2>/dev/null
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$out" "$reps" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
reps = sys.argv[2]
unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
median = {r["run_name"].split("/iterations")[0]: r for r in runs if r.get("aggregate_name") == "median"}
def ms(name):
    r = median.get(name)
    return r["real_time"] * unit[r["time_unit"]] if r else float("nan")
def counter(name, key):
    r = median.get(name)
    return r.get(key, float("nan")) if r else float("nan")
sizes = [10000, 100000, 1000000]
print("| measure (median of %s) | %s | budget |" % (reps, " | ".join("{:,} games".format(n) for n in sizes)))
print("|---|" + "---|" * len(sizes) + "---|")
t = ms("History/record")
print("| recording a finished game, main thread | %.2f µs | | | 0.1 ms |" % (t * 1000))
def row(label, name, budget, fmt="%.2f ms", get=None):
    cells = [fmt % (get(n) if get else ms("%s/%d" % (name, n))) for n in sizes]
    print("| %s | %s | %s |" % (label, " | ".join(cells), budget))
row("start: the history opened to its first read answered", "History/start", "flat")
row("exit right after the start: the history closed (nothing to write)", "History/exit", "")
row("progress screen, first frame", "History/progressFirstFrame", "16.7 ms")
print("| the same, the process's first (its texts drawn for the first time) | %.2f ms | | | 16.7 ms |" %
      counter("History/progressFirstFrame/10000", "cold_ms"))
row("the reads behind one tab (counts, best, 100 results, 20 games)", "History/readFigures", "")
row("database size", None, "", fmt="%.0f MB", get=lambda n: counter("History/readFigures/%d" % n, "db_bytes") / 1e6)
c = "History/clear/1000000"
print("| \"Clear history\" confirmed: the frame that takes it (the writer's time meanwhile) | | | %.2f ms (%.0f ms) | 16.7 ms |" % (ms(c), counter(c, "writer_ms")))
PY
