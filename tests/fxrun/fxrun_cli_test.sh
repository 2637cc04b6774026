#!/usr/bin/env bash
# fxrun through scripts/fxrun: exit codes, messages and output files.
#   fxrun_cli_test.sh FXRUN_EXE WORK_DIR [MODULE.aex]
# Without a module only the checks that need none run.
set -uo pipefail
export FXRUN_EXE=$1
work=$2
module=${3:-}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
fxrun="$root/scripts/fxrun"
failures=0

mkdir -p "$work"
rm -f "$work"/*.png "$work"/*.txt

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect CODE PATTERN ARGS...: exit code CODE and PATTERN (grep -E) in stdout+stderr.
expect() {
    local code=$1 pattern=$2
    shift 2
    "$fxrun" "$@" >"$work/out.txt" 2>&1 </dev/null
    local rc=$?
    if [ "$rc" -ne "$code" ]; then
        fail "fxrun $* -> exit $rc, expected $code"
        sed 's/^/    /' "$work/out.txt" >&2
    elif [ -n "$pattern" ] && ! grep -Eq -- "$pattern" "$work/out.txt"; then
        fail "fxrun $* -> output lacks /$pattern/"
        sed 's/^/    /' "$work/out.txt" >&2
    fi
}

bit_depth() { od -An -tu1 -j24 -N1 "$1" | tr -d ' '; }

"$root/scripts/make_samples" "$work/samples" >/dev/null || fail "make_samples"
in8="$work/samples/shapes_8bit.png"
in16="$work/samples/keyed_16bit.png"

# Bad files: never a crash, always exit 2 naming the file.
head -c 300 "$in8" >"$work/truncated.png"
{ printf '\x89PNG\r\n\x1a\n'; head -c 2000 /dev/urandom; } >"$work/garbage.png"
printf 'not an image' >"$work/text.png"
: >"$work/empty.png"
any_module=${module:-$work/none.aex}
for bad in truncated garbage text empty; do
    expect 2 "$bad.png" "$any_module" -i "$work/$bad.png" -o "$work/o.png"
done
expect 2 "cannot open" "$any_module" -i "$work/missing.png" -o "$work/o.png"
# Without its end chunk, and with a side over the decoder's limit (100000).
head -c $(($(stat -c %s "$in8") - 12)) "$in8" >"$work/noend.png"
expect 2 "noend.png: unreadable PNG \(no end chunk\)" "$any_module" -i "$work/noend.png" -o "$work/o.png"
cp "$in8" "$work/wide.png"
printf '\x00\x01\x86\xa0' | dd of="$work/wide.png" bs=1 seek=16 conv=notrunc 2>/dev/null
expect 2 "wide.png: image too large \(100000x" "$any_module" -i "$work/wide.png" -o "$work/o.png"

# Output that never reached standard output is no success.
expect_unwritten() {
    "$fxrun" "$@" >/dev/full 2>"$work/err.txt" </dev/null
    local rc=$?
    if [ "$rc" -ne 2 ] || ! grep -q "cannot write to standard output" "$work/err.txt"; then
        fail "fxrun $* >/dev/full -> exit $rc, expected 2 and a message"
        sed 's/^/    /' "$work/err.txt" >&2
    fi
}
expect_unwritten --help

# Bad arguments.
expect 2 "no module"
expect 2 "--depth" "$any_module" -i "$in8" -o "$work/o.png" --depth 12
expect 2 "unknown option" "$any_module" --bogus
expect 2 "cannot load module" "$work/none.aex" --info
expect 0 "usage" --help

if [ -n "$module" ]; then
    expect 0 "match name: +TALMO ANTI-ALIASING" "$module" --info
    grep -Eq 'version: +1\.0\.8 release build 1' "$work/out.txt" || fail "--info version"
    grep -Eq 'slider +"color threshold" .*valid 1\.\.255' "$work/out.txt" || fail "--info parameters"
    expect 0 "anti-aliasing 1\.0\.8" "$module" --about
    expect_unwritten "$module" --info
    expect_unwritten "$module" --about
    grep -q $'\r' "$work/out.txt" && fail "--about keeps carriage returns"

    for depth in 8 16 32; do
        expect 0 "" "$module" -i "$in8" -o "$work/d$depth.png" --depth "$depth"
        want=$([ "$depth" = 8 ] && echo 8 || echo 16)
        [ -f "$work/d$depth.png" ] && [ "$(bit_depth "$work/d$depth.png")" = "$want" ] ||
            fail "--depth $depth should write a $want-bit PNG"
    done
    expect 0 "" "$module" -i "$in16" -o "$work/own16.png"
    [ "$(bit_depth "$work/own16.png")" = 16 ] || fail "a 16-bit input renders at 16 bits by default"
    expect 0 "" "$module" -i "$in8" -o "$work/smart8.png" --smart --threads 2 \
        --set "softness=100" --set "color key enable=on" --set "key color=0,255,0"
    expect 2 "unknown parameter name \"no such\"" "$module" -i "$in8" -o "$work/o.png" --set "no such=1"
    expect 2 "softness" "$module" -i "$in8" -o "$work/o.png" --set "softness=101"
    expect 2 "softness" "$module" -i "$in8" -o "$work/o.png" --set "softness=soft"
    # Numbers a slider cannot hold are quoted as typed.
    for typed in nan inf 1e300 99999999999; do
        expect 2 "\"softness\": value \"$typed\" does not fit" "$module" -i "$in8" -o "$work/o.png" \
            --set "softness=$typed"
    done
    expect 2 "\"softness\": \"100.6\" is outside 0\.\.100" "$module" -i "$in8" -o "$work/o.png" \
        --set "softness=100.6"
    expect 0 "" "$module" -i "$in8" -o "$work/rep.png" --repeat 3
    tail -n 1 "$work/out.txt" | grep -Eq '^median_ms=[0-9]+(\.[0-9]+)?$' || fail "--repeat: last line"
    tail -n 2 "$work/out.txt" | head -n 1 | grep -Eq '^min_ms=[0-9]+(\.[0-9]+)?$' ||
        fail "--repeat: the minimum before the median"
fi

if ((failures)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all fxrun command-line checks passed"
