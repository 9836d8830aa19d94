# Sourced by the start-up comparisons: whole processes timed in turn (A B A B ...), wall time
# from the shell's clock, peak resident memory from /usr/bin/time (Debian package time).
# The caller sets work (a scratch folder), cpu (a core to pin to, or "none"), and the arrays
# a and b (the two commands).

measure() {  # prints "wall_seconds peak_KiB" of one run of the command
  local start=$EPOCHREALTIME end
  local pin=(taskset -c "$cpu")
  [ "$cpu" = none ] && pin=()
  /usr/bin/time -f '%M' -o "$work/time" "${pin[@]}" "$@" >/dev/null 2>&1
  end=$EPOCHREALTIME
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }') $(cat "$work/time")"
}

# run_pairs RUNS NAME_A NAME_B: prints every pair, then the medians and the median of the
# pair-by-pair ratios A/B.
run_pairs() {
  local runs=$1 r wa ma wb mb
  : >"$work/pairs"
  for ((r = 0; r < runs; r++)); do
    read -r wa ma < <(measure "${a[@]}")
    read -r wb mb < <(measure "${b[@]}")
    echo "$wa $ma $wb $mb" | tee -a "$work/pairs"
  done
  awk -v name_a="$2" -v name_b="$3" '
    function median(v, n,   i, j, t) {
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    { n++; wa[n] = $1; ma[n] = $2; wb[n] = $3; mb[n] = $4; rw[n] = $1 / $3; rm[n] = $2 / $4 }
    END {
      printf "%s (A) wall %.3f s, peak %.1f MiB; %s (B) wall %.3f s, peak %.1f MiB\n",
        name_a, median(wa, n), median(ma, n) / 1024, name_b, median(wb, n), median(mb, n) / 1024
      printf "A/B: wall %.2f, peak memory %.2f (medians of %d pairs)\n", median(rw, n), median(rm, n), n
    }' "$work/pairs"
}
