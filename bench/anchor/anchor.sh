#!/bin/bash
# anchor.sh ANCHORJOB [WORKDIR] -- the merged-label job side by side with a peer label program.
#
# For each size (SIZES, default "1000 10000") the rows come from gen_csv.sh; anchorjob (built by
# "make bench-anchor") fills a database table with them and then, in a process of its own, prints
# the job into a PDF; glabels-3-batch prints the same rows with bench-5160-code39.glabels, the
# same design, one after the other in the same run. Both are timed with /usr/bin/time.
#
# Prints for both programs: wall and CPU seconds, peak RSS, pages, PDF bytes and (Vellumo's) the
# threads that drew the cards, then the ratios and the goals (time at most 0.15 of the peer's at
# 1,000 records and 0.015 at 10,000; the peak memory of the largest size within 1.25 times that of
# the smallest; PDF bytes at most 4 times the peer's), with the milliseconds a label, the threads,
# and the cores the job kept busy (CPU over wall time) of the machine's. Ends with status 1 when a
# page count is wrong or zbarimg does not read 30 barcodes on page 1 of a PDF; the goals are
# reported, not enforced.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
JOB=$(realpath "${1:?usage: anchor.sh ANCHORJOB [WORKDIR]}")
W=${2:-$(mktemp -d)}
mkdir -p "$W"
cd "$W"
SIZES=${SIZES:-"1000 10000"}
PEER=${PEER:-glabels-3-batch}
for tool in "$PEER" pdfinfo pdftoppm zbarimg /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "anchor.sh: $tool is missing" >&2; exit 1; }
done
gzip -9 -c "$HERE/bench-5160-code39.glabels" >peer.glabels # a .glabels file is gzip'd XML

failed=0
# check NAME ROWS PDF: the page count and the barcodes zbarimg reads on page 1.
check() {
    local pages expected codes
    pages=$(pdfinfo "$3" | awk '/^Pages:/{print $2}')
    expected=$((($2 + 29) / 30))
    pdftoppm -r 300 -f 1 -l 1 -singlefile -png "$3" "page1-$1-$2"
    codes=$(zbarimg -q --raw "page1-$1-$2.png" 2>/dev/null | grep -c . || true)
    rm -f "page1-$1-$2.png"
    [ "$pages" = "$expected" ] || { echo "$1 $2: $pages pages, expected $expected" >&2; failed=1; }
    [ "$codes" = 30 ] || { echo "$1 $2: zbarimg read $codes barcodes on page 1, expected 30" >&2; failed=1; }
    echo "$pages"
}

# timed NAME ROWS PDF COMMAND...: one line "name rows wall cpu rss_kB pages bytes threads" in
# results.tsv; the threads are those anchorjob says it drew with ("-" for the peer).
timed() {
    local name=$1 rows=$2 pdf=$3
    shift 3
    rm -f "$pdf"
    /usr/bin/time -f '%e %U %S %M' -o time.txt "$@" >"log-$name-$rows.txt" 2>&1 \
        || { echo "$name $rows failed:" >&2; cat "log-$name-$rows.txt" >&2; exit 1; }
    read -r wall user sys rss <time.txt
    local pages
    pages=$(check "$name" "$rows" "$pdf")
    local threads
    threads=$(awk '/^pages .* threads /{print $6}' "log-$name-$rows.txt")
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$rows" "$wall" \
        "$(awk -v u="$user" -v s="$sys" 'BEGIN{printf "%.2f", u + s}')" "$rss" "$pages" \
        "$(stat -c %s "$pdf")" "${threads:--}" >>results.tsv
}

printf 'program\trows\twall_s\tcpu_s\tmaxrss_kB\tpages\tpdf_bytes\tthreads\n' >results.tsv
for n in $SIZES; do
    sh "$HERE/gen_csv.sh" "$n" "rows$n.csv"
    "$JOB" table "rows$n.csv" "table$n.db"
    timed vellumo "$n" "vellumo-$n.pdf" "$JOB" print "table$n.db" "vellumo-$n.pdf"
    timed peer "$n" "peer-$n.pdf" "$PEER" -i "rows$n.csv" -o "peer-$n.pdf" peer.glabels
done

column -t -s $'\t' results.tsv
echo "--- ratios (vellumo / peer) ---"
awk -F'\t' -v sizes="$SIZES" -v cores="$(nproc)" '
    NR > 1 { wall[$1, $2] = $3; cpu[$1, $2] = $4; rss[$1, $2] = $5; bytes[$1, $2] = $7; if ($1 == "vellumo") threads[$2] = $8 }
    END {
        n = split(sizes, s, " ")
        for (i = 1; i <= n; ++i) {
            r = s[i]; t = wall["vellumo", r] / wall["peer", r]; goal = r >= 10000 ? 0.015 : 0.15
            b = bytes["vellumo", r] / bytes["peer", r]
            printf "%6d rows: wall %.3f (goal <= %.3f: %s)  cpu %.3f  rss %.3f  pdf %.2f (goal <= 4: %s)\n",
                r, t, goal, t <= goal ? "met" : "NOT met", cpu["vellumo", r] / cpu["peer", r],
                rss["vellumo", r] / rss["peer", r], b, b <= 4 ? "met" : "NOT met"
            printf "             vellumo %.3f ms a label on %d threads, %.1f of %d cores busy\n",
                1000 * wall["vellumo", r] / r, threads[r], cpu["vellumo", r] / wall["vellumo", r], cores
        }
        if (n > 1) {
            f = rss["vellumo", s[n]] / rss["vellumo", s[1]]
            printf "vellumo peak memory %d rows / %d rows: %.3f (goal <= 1.25: %s)\n",
                s[n], s[1], f, f <= 1.25 ? "met" : "NOT met"
        }
    }' results.tsv
echo "(files in $W)"
exit $failed
