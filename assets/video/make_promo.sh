#!/usr/bin/env bash
# Makes one promotional clip of the native advert placeholder: SVG frames
# drawn here, rasterised with rsvg-convert, encoded with ffmpeg (MPEG-4 part 2,
# which every FFmpeg build decodes). Usage: make_promo.sh bowl|paint OUT.mp4
set -euo pipefail
kind=$1
out=$2
frames=24
fps=12
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

frame_bowl() {
  local i=$1
  # Grain lines slide across the spinning bowl; a shine sweeps once per loop.
  local shift=$(( (i * 9) % 36 ))
  local shine=$(( 40 + i * 10 ))
  local lines=""
  for k in 0 1 2 3 4 5 6 7 8; do
    local x=$(( 96 + k * 18 + shift - 18 ))
    lines+="<line x1=\"$x\" y1=\"70\" x2=\"$((x - 6))\" y2=\"140\" stroke=\"#8a5a2b\" stroke-width=\"3\" opacity=\"0.55\"/>"
  done
  cat <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="320" height="180" viewBox="0 0 320 180">
  <defs>
    <linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2f6f8f"/><stop offset="1" stop-color="#173648"/></linearGradient>
    <clipPath id="bowl"><path d="M80 70 h160 q-10 70 -80 72 q-70 -2 -80 -72z"/></clipPath>
  </defs>
  <rect width="320" height="180" fill="url(#bg)"/>
  <rect x="20" y="150" width="280" height="10" rx="4" fill="#4a3222"/>
  <rect x="40" y="96" width="30" height="20" rx="4" fill="#9aa4ad"/>
  <rect x="250" y="96" width="30" height="20" rx="4" fill="#9aa4ad"/>
  <g clip-path="url(#bowl)">
    <rect x="60" y="60" width="200" height="90" fill="#d9a066"/>
    $lines
    <rect x="$shine" y="60" width="26" height="90" fill="#ffffff" opacity="0.25" transform="skewX(-15)"/>
  </g>
  <path d="M80 70 h160" stroke="#5c3b1e" stroke-width="4"/>
  <text x="160" y="38" font-family="DejaVu Sans" font-weight="bold" font-size="22" fill="#f3c26b" text-anchor="middle">Spindle Pro Tools</text>
</svg>
SVG
}

frame_paint() {
  local i=$1
  # A brush paints the vase band by band.
  local fill=$(( 20 + i * 5 ))
  local bx=$(( 90 + (i % 12) * 12 ))
  cat <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="320" height="180" viewBox="0 0 320 180">
  <rect width="320" height="180" fill="#5b8c3a"/>
  <circle cx="270" cy="40" r="60" fill="#ffffff" opacity="0.12"/>
  <defs><clipPath id="vase"><path d="M130 40 h60 q-10 20 10 50 q20 40 -10 70 h-60 q-30 -30 -10 -70 q20 -30 10 -50z"/></clipPath></defs>
  <g clip-path="url(#vase)">
    <rect x="80" y="30" width="160" height="140" fill="#e8d2b0"/>
    <rect x="80" y="$((170 - fill))" width="160" height="$fill" fill="#c0392b"/>
    <rect x="80" y="$((170 - fill / 2))" width="160" height="12" fill="#f1c40f"/>
  </g>
  <rect x="$bx" y="$((160 - fill - 30))" width="10" height="40" rx="3" fill="#8a5a2b" transform="rotate(20 $bx $((160 - fill)))"/>
  <text x="160" y="24" font-family="DejaVu Sans" font-weight="bold" font-size="18" fill="#ffffff" text-anchor="middle">Paint it your way</text>
</svg>
SVG
}

for ((i = 0; i < frames; i++)); do
  n=$(printf '%03d' "$i")
  "frame_$kind" "$i" > "$work/f$n.svg"
  rsvg-convert -o "$work/f$n.png" "$work/f$n.svg"
done
mkdir -p "$(dirname "$out")"
ffmpeg -hide_banner -loglevel error -y -framerate "$fps" -i "$work/f%03d.png" \
  -c:v mpeg4 -q:v 4 -pix_fmt yuv420p -fflags +bitexact -flags:v +bitexact -map_metadata -1 "$out"
