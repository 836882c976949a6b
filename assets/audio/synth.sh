#!/usr/bin/env bash
# Synthesises every sound of the game with sox into the folder given (the build's
# assets/audio). Deterministic: the same script gives the same files.
#   bash assets/audio/synth.sh build/assets/audio
set -euo pipefail

OUT=${1:?usage: synth.sh OUTPUT_DIR}
if ! command -v sox >/dev/null 2>&1; then
  echo "synth.sh: sox not found; run scripts/install-deps.sh (Debian package sox)" >&2
  exit 1
fi
mkdir -p "$OUT"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
RATE=44100
gen() { sox -R -q -V1 -n -r $RATE -c 1 -b 16 "$@"; }

calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

# Moves a finished file from $T into $OUT, normalised to a peak of $2 dB if given.
publish() {
  if [ $# -gt 1 ]; then
    sox -R -q "$T/$1" "$T/n_$1" gain -n "$2"
    mv "$T/n_$1" "$OUT/$1"
  else
    mv "$T/$1" "$OUT/$1"
  fi
}

# A seamless loop of length L from a generated file of length L + X: the tail after L
# is cross-faded (equal power) into the head, so the last sample runs into the first.
make_loop() { # in out L X
  local in=$1 out=$2 L=$3 X=$4
  sox -R -q "$in" "$T/h_$out" trim 0 "$X" fade q "$X"
  sox -R -q "$in" "$T/t_$out" trim "$L" "$X" fade q 0 "$X" "$X"
  sox -R -q -m -v 1 "$T/h_$out" -v 1 "$T/t_$out" "$T/x_$out"
  sox -R -q "$in" "$T/m_$out" trim "$X" "$(calc "$L - $X")"
  sox -R -q "$T/x_$out" "$T/m_$out" "$T/$out"
}

# ---------------------------------------------------------------- interface
ui_sounds() {
  # click: a short wooden "tock", a falling blip over a tiny noise transient
  gen "$T/c1.wav" synth 0.05 sine 1500:700 fade q 0.001 0.05 0.045 gain -3
  gen "$T/c2.wav" synth 0.012 pinknoise highpass 2000 fade 0 0.012 0.011 gain -10
  sox -R -q -m "$T/c1.wav" "$T/c2.wav" "$T/click.wav" gain -n -4
  publish click.wav -3

  # pop: a panel opening
  gen "$T/pop.wav" synth 0.09 sine 320:1300 fade q 0.003 0.09 0.06 gain -n -5
  publish pop.wav -4

  # whoosh: a panel or a coin sliding past
  gen "$T/whoosh.wav" synth 0.4 pinknoise bandpass 1400 0.8q fade h 0.18 0.4 0.22 gain -n -6
  publish whoosh.wav -6
}

# ---------------------------------------------------------------- coins
strike() { # out freq len gain: a bell-like metal strike with inharmonic partials
  local f=$2
  gen "$1" synth "$3" sine "$f" sine mix "$(calc "$f * 2.76")" sine mix "$(calc "$f * 5.40")" \
    fade t 0 "$3" "$3" fade t 0 "$3" "$3" gain "$4"
}

coins() {
  RANDOM=1234 # background jobs run in subshells; seed here so the shower is the same every build
  strike "$T/k1.wav" 2637 0.35 0
  strike "$T/k2.wav" 3520 0.45 0
  sox -R -q -m "$T/k1.wav" "|sox -R -q $T/k2.wav -p pad 0.07" "$T/coin.wav" gain -n -3
  publish coin.wav -2

  local notes=(2349 2637 2960 3136 3520 3951)
  local inputs=()
  for i in $(seq 0 15); do
    local f=${notes[$((RANDOM % 6))]}
    local at
    local jitter=$((RANDOM % 40))
    at=$(calc "$i * 0.075 + $jitter / 1000")
    strike "$T/s$i.wav" "$f" 0.4 -$((RANDOM % 6))
    inputs+=("|sox -R -q $T/s$i.wav -p pad $at")
  done
  sox -R -q -m "${inputs[@]}" "$T/cs.wav"
  sox -R -q "$T/cs.wav" "$T/coin_shower.wav" fade 0 "$(soxi -D "$T/cs.wav")" 0.3 gain -n -3
  publish coin_shower.wav -2
}

# ---------------------------------------------------------------- tools
tools() {
  # carving: wood on steel, hissing noise pulsing with the spinning blank (12.5 Hz,
  # a whole number of pulses in the 2 s loop), a grainy low rasp and the motor's hum
  gen "$T/cv1.wav" synth 2.4 pinknoise bandpass 2600 1.1q tremolo 12.5 45 gain -4
  gen "$T/cv2.wav" synth 2.4 brownnoise lowpass 700 tremolo 25 60 gain -6
  gen "$T/cv3.wav" synth 2.4 sine 100 sine mix 200 gain -22
  sox -R -q -m "$T/cv1.wav" "$T/cv2.wav" "$T/cv3.wav" "$T/cv.wav" gain -n -6
  make_loop "$T/cv.wav" carving_loop.wav 2.0 0.3
  publish carving_loop.wav

  # sanding: softer, brighter scratching in strokes (2 Hz, back and forth)
  gen "$T/sd1.wav" synth 2.4 whitenoise highpass 1800 lowpass 7000 tremolo 2 70 gain -6
  gen "$T/sd2.wav" synth 2.4 pinknoise bandpass 900 1q tremolo 4 50 gain -10
  sox -R -q -m "$T/sd1.wav" "$T/sd2.wav" "$T/sd.wav" gain -n -8
  make_loop "$T/sd.wav" sanding_loop.wav 2.0 0.3
  publish sanding_loop.wav
}

# ---------------------------------------------------------------- jingles
jingles() {
  # success: a rising arpeggio into a ringing chord with a sparkle on top
  gen "$T/j1.wav" synth 0.11 pluck C5 : synth 0.11 pluck E5 : synth 0.11 pluck G5 : synth 0.9 pluck C6 \
    fade 0 0.9 0.5
  gen "$T/j2.wav" synth 0.9 pluck C5 pluck mix E5 pluck mix G5 fade 0 0.9 0.6 gain -4
  gen "$T/j3.wav" synth 0.5 sine C7 sine mix G7 tremolo 18 70 fade 0.05 0.5 0.4 gain -16
  sox -R -q -m "$T/j1.wav" "|sox -R -q $T/j2.wav -p pad 0.33" "|sox -R -q $T/j3.wav -p pad 0.35" "$T/jx.wav"
  sox -R -q "$T/jx.wav" "$T/success.wav" gain -8 reverb 30 50 50 gain -n -3
  publish success.wav -2

  # fail: a sad trombone, four falling "wah"s, the last one wobbling
  gen "$T/f1.wav" synth 0.32 sawtooth 392:380 fade h 0.03 0.32 0.08 : synth 0.32 sawtooth 370:358 fade h 0.03 0.32 0.08 \
    : synth 0.32 sawtooth 349:338 fade h 0.03 0.32 0.08 : synth 1.0 sawtooth 330:310 tremolo 6 40 fade h 0.03 1.0 0.5
  sox -R -q "$T/f1.wav" "$T/fail.wav" gain -12 lowpass 1400 equalizer 600 1q 6 reverb 20 gain -n -3
  publish fail.wav -2
}

# ---------------------------------------------------------------- customer voices
# A syllable: a buzzy tone with a pitch glide, shaped into a vowel by two formant
# boosts. Arguments: duration, start Hz, end Hz, wave.
syl() { echo "synth $1 $4 $2:$3 fade q 0.015 $1 0.04"; }
gap() { echo "synth $1 sine 0"; }

voice() { # out post-effects -- chain...
  local out=$1 post=$2
  shift 2
  # shellcheck disable=SC2046
  gen "$T/v_$out" $(echo "$@")
  # shellcheck disable=SC2086
  sox -R -q "$T/v_$out" "$T/$out" gain -16 lowpass 3200 equalizer 750 1q 8 equalizer 1500 1.2q 5 $post
  publish "$out" -2
}

voices() {
  voice voice_talk.wav "reverb 10" \
    "$(syl 0.12 300 330 sawtooth) : $(gap 0.03) : $(syl 0.09 340 300 sawtooth) : $(gap 0.04) :" \
    "$(syl 0.14 280 320 sawtooth) : $(gap 0.03) : $(syl 0.1 330 360 sawtooth) : $(gap 0.05) :" \
    "$(syl 0.12 310 290 sawtooth) : $(gap 0.03) : $(syl 0.18 300 250 sawtooth)"
  voice voice_happy.wav "reverb 15" \
    "$(syl 0.1 330 400 sawtooth) : $(gap 0.03) : $(syl 0.1 400 480 sawtooth) : $(gap 0.03) :" \
    "$(syl 0.1 380 430 sawtooth) : $(gap 0.04) : $(syl 0.3 450 620 sawtooth) tremolo 7 20"
  voice voice_very_happy.wav "reverb 20" \
    "$(syl 0.08 420 500 sawtooth) : $(gap 0.02) : $(syl 0.08 480 560 sawtooth) : $(gap 0.02) :" \
    "$(syl 0.08 540 620 sawtooth) : $(gap 0.05) : $(syl 0.55 400 950 sawtooth) tremolo 8 30"
  voice voice_sad.wav "reverb 25" \
    "$(syl 0.9 380 220 triangle) tremolo 5 35 : $(gap 0.1) : $(syl 0.35 230 200 triangle)"
  voice voice_angry.wav "overdrive 18 reverb 10" \
    "$(syl 0.16 170 150 square) tremolo 28 60 : $(gap 0.04) : $(syl 0.14 180 160 square) tremolo 28 60 :" \
    "$(gap 0.04) : $(syl 0.4 200 140 square) tremolo 30 70"
  voice voice_funny.wav "reverb 15" \
    "$(syl 0.16 300 700 sawtooth) : $(syl 0.16 700 260 sawtooth) : $(syl 0.16 260 620 sawtooth) :" \
    "$(gap 0.05) : $(syl 0.35 500 520 sawtooth) tremolo 11 80"
}

# ---------------------------------------------------------------- music
# 16 bars at 120 beats a minute (an eighth is 0.25 s): 32 s that loop seamlessly.
E=0.25
CHORDS=(C Am F G C Am Dm G F G Em Am F G C C)
declare -A TONES=(
  [C]="C4 E4 G4 C5" [Am]="A3 C4 E4 A4" [F]="F3 A3 C4 F4" [G]="G3 B3 D4 G4"
  [Dm]="D4 F4 A4 D5" [Em]="E3 G3 B3 E4")
declare -A BASS=([C]="C3 G2" [Am]="A2 E3" [F]="F2 C3" [G]="G2 D3" [Dm]="D3 A2" [Em]="E3 B2")
# melody: note:eighths, bar by bar (R rests)
MELODY="E5:2 G5:2 A5:1 G5:1 E5:2  C5:2 D5:2 E5:4  A4:2 C5:2 D5:1 C5:1 A4:2  G4:2 A4:1 B4:1 D5:4
C5:2 E5:2 G5:2 E5:1 D5:1  E5:2 C5:2 A4:4  F4:2 A4:2 D5:2 C5:2  B4:4 G4:2 R:2
A4:2 C5:2 F5:2 E5:2  D5:3 C5:1 B4:4  E5:2 G5:2 B5:2 G5:2  A5:4 E5:4
F5:2 E5:2 D5:2 C5:2  D5:2 B4:2 G4:2 B4:2  C5:2 E5:2 G5:2 E5:2  C5:4 R:4"

music() {
  local chain="" first=1 n d dur
  for tok in $MELODY; do
    n=${tok%%:*}
    d=${tok##*:}
    dur=$(calc "$d * $E")
    [ $first -eq 1 ] || chain+=" : "
    first=0
    if [ "$n" = R ]; then chain+="synth $dur sine 0"; else chain+="synth $dur pluck $n fade 0 $dur 0.03"; fi
  done
  # shellcheck disable=SC2086
  gen "$T/mel.wav" $chain

  chain=""
  first=1
  local c t pattern=(0 1 2 3 2 1 2 1)
  for c in "${CHORDS[@]}"; do
    read -r -a t <<<"${TONES[$c]}"
    for i in "${pattern[@]}"; do
      [ $first -eq 1 ] || chain+=" : "
      first=0
      chain+="synth $E pluck ${t[$i]} fade 0 $E 0.02"
    done
  done
  # shellcheck disable=SC2086
  gen "$T/arp.wav" $chain

  chain=""
  first=1
  local b
  for c in "${CHORDS[@]}"; do
    read -r -a b <<<"${BASS[$c]}"
    for nb in "${b[@]}"; do
      [ $first -eq 1 ] || chain+=" : "
      first=0
      chain+="synth 1.0 pluck $nb fade 0 1.0 0.1"
    done
  done
  # shellcheck disable=SC2086
  gen "$T/bass.wav" $chain

  sox -R -q -m -v 0.45 "$T/mel.wav" -v 0.22 "$T/arp.wav" -v 0.4 "$T/bass.wav" "$T/mix.wav"
  # twice through the reverb, keep the second pass: its start carries the end's tail,
  # which is exactly what the loop plays after the end
  sox -R -q "$T/mix.wav" "$T/mix.wav" "$T/mix2.wav"
  sox -R -q "$T/mix2.wav" "$T/mix3.wav" gain -6 lowpass 6000 reverb 35 50 70
  sox -R -q "$T/mix3.wav" -r 32000 -C 4 "$T/music.ogg" trim 32 32 gain -n -4
  publish music.ogg
}

ui_sounds &
coins &
tools &
jingles &
voices &
music &
fail=0
for job in $(jobs -p); do wait "$job" || fail=1; done
if [ $fail -ne 0 ]; then
  echo "synth.sh: a sound failed to build" >&2
  exit 1
fi
