# Writes the benchmarks' three-voice piece of about 60 seconds at tempo 0
# (the same piece as trillo_piece.h) to the file $1. Sourced.
trillo_write_piece() {
    local out="$1" line cell count i
    : > "$out"
    write_voice() {
        line="$1"; cell="$2"; count="$3"
        for ((i = 0; i < count; i++)); do
            if (( ${#line} + ${#cell} > 78 )); then printf '%s\r\n' "$line" >> "$out"; line=""; fi
            line+="$cell"
        done
        printf '%s\r\n\r\n' "$line$4" >> "$out"
    }
    write_voice "V1 O4 L8 " "CEGE DFAF " 26 "CEGE D"
    write_voice "V2 O3 L4 " "CGAE " 26 "CG D8"
    write_voice "V3 O2 L2 " "CFGC " 13 "C D8"
}
