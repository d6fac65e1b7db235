#!/bin/bash
# anchor.sh ANCHORJOB [WORKDIR] -- the merged-label job side by side with a peer label program.
#
# For each size (SIZES, default "1000 10000") the rows come from gen_csv.sh; anchorjob (built by
# "make bench-anchor") fills a database table with them and then, each run in a process of its
# own, prints the job into a PDF on each thread count of THREADS (default 1, 8 and every core),
# prints the job's numbered twin (a serial Code 39, no database) of as many copies on the same
# thread counts, and draws the job's floor (the same cards drawn with QPainter and fax coded,
# nothing else) on them; glabels-3-batch prints the same rows with bench-5160-code39.glabels, the
# same design, in the same run (for the sizes of PEER_SIZES, default SIZES). All are timed with
# /usr/bin/time. Then the business card of vlmplace (a card of every object kind, in colour) is
# merged over COLOUR_RECORDS records (default 100), 10 copies a record, by vlmrender (both beside
# ANCHORJOB's build, in bin/), and its PDF bytes a page are said.
#
# Prints for every run: wall and CPU seconds, peak RSS, pages, PDF bytes and the threads that drew
# the cards; then for each size the ratios and the goals: time at most 0.15 of the peer's at 1,000
# records and 0.015 at 10,000; PDF bytes at most 4 times the peer's; at one thread at most 0.30 ms
# a label; on every core at least three quarters of the cores busy (CPU over wall time), at most
# twice the floor on as many threads, and never slower than on 8; numbered at most the merged time
# on every thread count; at most 8 MB a thread above one thread's peak; and over the sizes the
# largest size's peak within 1.2 times the smallest's on every thread count; the colour card at
# most 120 KB a page. The machine's load average before the runs is said too. Ends with status 1
# when a page count is wrong or zbarimg does not read 30 barcodes on page 1 of a label PDF; the
# goals are reported, not enforced.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
JOB=$(realpath "${1:?usage: anchor.sh ANCHORJOB [WORKDIR]}")
BIN=$(dirname "$JOB")/../bin
W=${2:-$(mktemp -d)}
mkdir -p "$W"
cd "$W"
SIZES=${SIZES:-"1000 10000"}
PEER_SIZES=${PEER_SIZES:-$SIZES}
CORES=$(nproc)
THREADS=${THREADS:-$(printf '%s\n' 1 8 "$CORES" | awk '!seen[$1]++' | tr '\n' ' ')}
COLOUR_RECORDS=${COLOUR_RECORDS:-100}
PEER=${PEER:-glabels-3-batch}
for tool in "$PEER" pdfinfo pdftoppm zbarimg sqlite3 /usr/bin/time "$BIN/vlmplace" "$BIN/vlmrender"; do
    command -v "$tool" >/dev/null || { echo "anchor.sh: $tool is missing" >&2; exit 1; }
done
gzip -9 -c "$HERE/bench-5160-code39.glabels" >peer.glabels # a .glabels file is gzip'd XML
echo "load average before the runs: $(cut -d' ' -f1-3 /proc/loadavg) on $CORES cores"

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

# timed NAME ROWS PDF COMMAND...: one line "name rows threads wall cpu rss_kB pages bytes" in
# results.tsv; the threads are those anchorjob says it drew with ("-" for the peer). A run without
# a PDF (the floor) has "-" for its PDF, its bytes those it says it coded.
timed() {
    local name=$1 rows=$2 pdf=$3
    shift 3
    [ "$pdf" = - ] || rm -f "$pdf"
    /usr/bin/time -f '%e %U %S %M' -o time.txt "$@" >"log-$name-$rows.txt" 2>&1 \
        || { echo "$name $rows failed:" >&2; cat "log-$name-$rows.txt" >&2; exit 1; }
    read -r wall user sys rss <time.txt
    local pages=- bytes threads
    if [ "$pdf" = - ]; then
        bytes=$(awk '/^cards .* bytes /{print $4}' "log-$name-$rows.txt")
    else
        pages=$(check "$name" "$rows" "$pdf")
        bytes=$(stat -c %s "$pdf")
    fi
    threads=$(awk '/ threads [0-9]+$/{print $NF}' "log-$name-$rows.txt")
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$rows" "${threads:--}" "$wall" \
        "$(awk -v u="$user" -v s="$sys" 'BEGIN{printf "%.2f", u + s}')" "$rss" "$pages" "$bytes" >>results.tsv
}

printf 'program\trows\tthreads\twall_s\tcpu_s\tmaxrss_kB\tpages\tbytes\n' >results.tsv
for n in $SIZES; do
    sh "$HERE/gen_csv.sh" "$n" "rows$n.csv"
    "$JOB" table "rows$n.csv" "table$n.db"
    for t in $THREADS; do
        timed merged "$n" "merged-$n-$t.pdf" "$JOB" print "table$n.db" "merged-$n-$t.pdf" "$t"
        timed numbered "$n" "numbered-$n-$t.pdf" "$JOB" numbered "$n" "numbered-$n-$t.pdf" "$t"
        timed floor "$n" - "$JOB" floor "rows$n.csv" "floor-$n-$t" "$t"
    done
    case " $PEER_SIZES " in
    *" $n "*) timed peer "$n" "peer-$n.pdf" "$PEER" -i "rows$n.csv" -o "peer-$n.pdf" peer.glabels ;;
    esac
done

# The colour card: vlmplace's card merged over the records, 10 copies a record.
"$BIN/vlmplace" card.vlm people.db >log-vlmplace.txt 2>&1
sqlite3 people.db "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $COLOUR_RECORDS)
                   INSERT INTO People(Name) SELECT 'Person ' || i FROM n;"
# Status 3: printed, with what it noted of some cards (a barcode outside its symbology's rules).
status=0
"$BIN/vlmrender" card.vlm --print colour.pdf --copies 10 >log-colour.txt 2>&1 || status=$?
[ "$status" = 0 ] || [ "$status" = 3 ] || { echo "the colour card failed:" >&2; cat log-colour.txt >&2; exit 1; }
colour_pages=$(pdfinfo colour.pdf | awk '/^Pages:/{print $2}')
colour_bytes=$(stat -c %s colour.pdf)

column -t -s $'\t' results.tsv
echo "--- ratios and goals ---"
awk -F'\t' -v sizes="$SIZES" -v threads="$THREADS" -v cores="$CORES" \
    -v cpages="$colour_pages" -v cbytes="$colour_bytes" -v crecords="$COLOUR_RECORDS" '
    function said(ok) { return ok ? "met" : "NOT met" }
    NR > 1 {
        t = $1 == "peer" ? "-" : $3
        wall[$1, $2, t] = $4; cpu[$1, $2, t] = $5; rss[$1, $2, t] = $6; bytes[$1, $2, t] = $8
    }
    END {
        n = split(sizes, s, " "); m = split(threads, th, " "); all = th[m]
        for (i = 1; i <= n; ++i) {
            r = s[i]
            printf "%d rows\n", r
            for (j = 1; j <= m; ++j) {
                t = th[j]; w = wall["merged", r, t]; f = wall["floor", r, t]; u = wall["numbered", r, t]
                printf "  %2d threads: merged %.2f s (%.3f ms a label, %.1f of %d cores busy), floor %.2f s (merged / floor %.2f), numbered %.2f s (numbered / merged %.2f: %s)\n",
                    t, w, 1000 * w / r, cpu["merged", r, t] / w, cores, f, w / f, u, u / w, said(u <= w)
            }
            w1 = wall["merged", r, 1]; wa = wall["merged", r, all]; w8 = wall["merged", r, 8]
            printf "  one thread: %.3f ms a label (goal <= 0.30: %s)\n", 1000 * w1 / r, said(1000 * w1 / r <= 0.30)
            busy = cpu["merged", r, all] / wa
            printf "  %d threads: %.1f of %d cores busy (goal >= %.0f: %s), %.2f times the floor (goal <= 2: %s)\n",
                all, busy, cores, 0.75 * cores, said(busy >= 0.75 * cores), wa / wall["floor", r, all],
                said(wa <= 2 * wall["floor", r, all])
            if (w8 != "")
                printf "  %d threads / 8 threads: %.2f (goal <= 1: %s)\n", all, wa / w8, said(wa <= w8)
            if (all > 1) {
                mb = (rss["merged", r, all] - rss["merged", r, 1]) / (all - 1) / 1024
                printf "  memory: %.1f MB a thread above one thread'"'"'s peak (goal <= 8: %s)\n", mb, said(mb <= 8)
            }
            if (wall["peer", r, "-"] != "") {
                p = wa / wall["peer", r, "-"]; goal = r >= 10000 ? 0.015 : 0.15
                b = bytes["merged", r, all] / bytes["peer", r, "-"]
                printf "  beside the peer: wall %.4f (goal <= %.3f: %s), one thread %.4f, cpu %.3f, rss %.3f, pdf %.2f (goal <= 4: %s)\n",
                    p, goal, said(p <= goal), w1 / wall["peer", r, "-"], cpu["merged", r, all] / cpu["peer", r, "-"],
                    rss["merged", r, all] / rss["peer", r, "-"], b, said(b <= 4)
            }
        }
        if (n > 1)
            for (j = 1; j <= m; ++j) {
                t = th[j]; f = rss["merged", s[n], t] / rss["merged", s[1], t]
                printf "peak memory %d rows / %d rows on %d threads: %.3f (goal <= 1.2: %s)\n", s[n], s[1], t, f, said(f <= 1.2)
            }
        kb = cbytes / cpages / 1024
        printf "colour card (vlmplace), %d records of 10 copies: %d pages, %.1f KB a page (goal <= 120: %s)\n",
            crecords, cpages, kb, said(kb <= 120)
    }' results.tsv
echo "load average after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "(files in $W)"
exit $failed
