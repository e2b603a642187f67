#!/usr/bin/env bash
# Runs every benchmark program and every bench script, each printing its
# figures next to its targets; exits 1 when any target is missed.
# Usage: bench/run_benchmarks.sh BENCH_DIR DISSOLVE_PROGRAM LANTERNA TRILLO RECORD DEMO
# (the `bench` build target passes them). Settings: BENCH_SKIP, a list of
# names to leave out (e.g. "window trillo_cpu").
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bench_dir="$1" dissolve="$2" lanterna="$3" trillo="$4" record="$5" demo="$6"
skip=" ${BENCH_SKIP:-} "
status=0
step() {  # step NAME COMMAND...
    local name="$1"
    shift
    [[ "$skip" == *" $name "* ]] && return 0
    echo "== $name"
    "$@" || { echo "== $name: a target was missed or the run failed"; status=1; }
}
for b in "$bench_dir"/bench_*; do
    [ -x "$b" ] && step "$(basename "$b")" "$b" --benchmark_counters_tabular=true
done
step terminal_tmux python3 "$here/terminal_tmux_bench.py" "$lanterna"
step terminal_dissolve python3 "$here/terminal_dissolve_tmux.py" "$dissolve"
step window bash "$here/window_idle_cpu.sh" "$bench_dir/.." "$lanterna"
step trillo_render bash "$here/trillo_render.sh" "$trillo"
step trillo_cpu bash "$here/trillo_cpu.sh" "$trillo"
step record_demo bash "$here/record_demo.sh" "$record" "$demo" "$trillo"
step folder_size python3 "$here/folder_size.py" "$lanterna" "$trillo" "$demo"
step frame_log_share python3 "$here/frame_log_share.py" "$lanterna" "$trillo" "$demo"
step snap_import python3 "$here/snap_import.py" "$(dirname "$demo")/lanterna-snap"
if [ -x "$bench_dir/symbol_light" ]; then
    step symbol_light python3 "$here/symbol_light.py" "$bench_dir/symbol_light" \
        "$(dirname "$demo")/lanterna-snap" "$demo"
fi
step rate_filter "$bench_dir/rate_filter_compare"
step web_page bash "$here/web_page.sh" "$bench_dir/.."
exit $status
