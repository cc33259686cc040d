#!/bin/bash
# The solver's row loops (row update, row division, row classification,
# pivot column search) hold vector instructions in the object code as built:
# the AVX2 loops packed ymm arithmetic, the SSE2 loops packed xmm arithmetic. A compiler or an option that turns them scalar fails here.
#   simplex_vektor.sh <objdump> <library or object>
# Exit 77 (skipped) when there is no objdump to run.
set -u
objdump=$1
datei=$2
if [ -z "$objdump" ] || [[ "$objdump" == *-NOTFOUND ]] || ! command -v "$objdump" >/dev/null; then
  echo "SKIP: no objdump (\"$objdump\"): the object code is not checked"; exit 77
fi
[ -r "$datei" ] || { echo "not readable: $datei"; exit 1; }
asm=$("$objdump" -d -C --no-show-raw-insn "$datei") || { echo "objdump failed on $datei"; exit 1; }

# The instructions of one routine, by the name it starts with.
rumpf() {
  awk -v name="$1" '
    /^[0-9a-f]+ <.*>:$/ { drin = index($0, "::" name "(") > 0 || index($0, "<" name "(") > 0; next }
    /^$/ { drin = 0 }
    drin { print }' <<<"$asm"
}

fehler=0
# routine and the instructions (regular expressions) it must hold
pruefen() {
  local name=$1; shift
  local code
  code=$(rumpf "$name")
  if [ -z "$code" ]; then
    echo "FEHLT: $name is not in $datei"; fehler=1; return
  fi
  for muster in "$@"; do
    if grep -Eq "$muster" <<<"$code"; then
      echo "ok: $name holds /$muster/"
    else
      echo "FEHLT: $name holds no /$muster/"; fehler=1
    fi
  done
}

pruefen zeileAbziehenAvx2 'vmulpd .*%ymm' 'vsubpd .*%ymm' 'vcmp[a-z_]*pd .*%ymm' 'v(p)?andn?(p[sd])? .*%ymm'
pruefen zeileTeilenAvx2 'vdivpd .*%ymm' 'vcmp[a-z_]*pd .*%ymm' 'v(p)?andn?(p[sd])? .*%ymm'
pruefen zeilenArtAvx2 'vcmp[a-z_]*pd .*%ymm' 'v(p)?or(p[sd])? .*%ymm'
pruefen spalteSuchenAvx2 'vcmp[a-z_]*pd .*%ymm' 'vminpd .*%ymm' 'vdivpd .*%ymm'
# The SSE2 loops: packed arithmetic on xmm, legacy or VEX encoded.
pruefen zeileAbziehenSse2 '\sv?mulpd\s.*%xmm' '\sv?subpd\s.*%xmm' '\sv?cmp[a-z_]*pd\s' '\sv?(p)?andn?(p[sd])?\s'
pruefen zeileTeilenSse2 '\sv?divpd\s.*%xmm' '\sv?cmp[a-z_]*pd\s' '\sv?(p)?andn?(p[sd])?\s'
pruefen zeilenArtSse2 '\sv?cmp[a-z_]*pd\s'
pruefen spalteSuchenSse2 '\sv?cmp[a-z_]*pd\s' '\sv?minpd\s' '\sv?divpd\s.*%xmm'
# No routine of the solver uses fused multiply-add: its results would differ.
if grep -Eq 'vfn?m(add|sub)' <<<"$asm"; then
  echo "FEHLT: a fused multiply-add in $datei"; fehler=1
fi
exit $fehler
