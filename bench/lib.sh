# shellcheck shell=bash
# Shared by the benchmark scripts (sourced): a work folder removed on exit, a file of random
# bytes and wall-time measurement.

# Makes a fresh folder, named in $work, that is removed when the script exits.
make_work() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}

# Writes $2 random bytes into the file $1 and reads it once into the page cache, as every
# tool timed on it will find it.
make_random_file() {
    openssl rand -out "$1" "$2"
    cat "$1" >/dev/null
}

# Wall time in nanoseconds of one run of "$@"; its output and exit status are discarded.
elapsed_ns() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null || true
    end=$(date +%s%N)
    echo $((end - start))
}

# Wall time in seconds of one run of "$@", to the millisecond.
seconds() {
    awk -v ns="$(elapsed_ns "$@")" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

# Best wall time in seconds of $1 runs of the rest, to the microsecond.
best_of() {
    local runs=$1 best="" t
    shift
    for _ in $(seq "$runs"); do
        t=$(elapsed_ns "$@")
        if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
    done
    awk -v ns="$best" 'BEGIN { printf "%.6f", ns / 1e9 }'
}
