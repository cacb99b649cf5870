#!/usr/bin/env bash
# Makes the demo book's media and drawings again: the spoken instruction (espeak-ng, Russian),
# the clip of a repair step in an old AVI codec (ffmpeg's test source, Microsoft Video 1), the
# blinking warning lamp (ImageMagick) and the drawing of the generator. The results are kept in
# the repository (about 250 KB together), so building the book needs none of these tools; run
# this only to change them. Needs: espeak-ng ffmpeg imagemagick fonts-dejavu-core.
set -euo pipefail
demo="$(cd "$(dirname "$0")" && pwd)/demo"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# A WAV of 8-bit samples at 11 kHz, as old manuals carried.
espeak-ng -v ru -s 150 -w "$work/speech.wav" \
  "Перед снятием генератора отключите провод от минусовой клеммы аккумуляторной батареи. Ослабьте натяжение ремня и снимите его со шкива."
ffmpeg -hide_banner -loglevel error -y -i "$work/speech.wav" -ar 11025 -acodec pcm_u8 \
  "$demo/media/instrukciya.wav"

# Three seconds of 160 x 120 at 10 frames a second, Microsoft Video 1, no sound.
ffmpeg -hide_banner -loglevel error -y -f lavfi -i "testsrc=size=160x120:rate=10:duration=3" \
  -c:v msvideo1 -an "$demo/media/remen.avi"

# The warning lamp: two frames, half a second each, looping.
convert -size 48x48 xc:none -fill '#d01010' -stroke '#500000' -strokewidth 2 \
  -draw "circle 24,24 24,4" -fill white -stroke none -font "$bold" -pointsize 28 \
  -gravity center -annotate +0+1 '!' "$work/on.gif"
convert -size 48x48 xc:none -fill '#601010' -stroke '#300000' -strokewidth 2 \
  -draw "circle 24,24 24,4" -fill '#a08080' -stroke none -font "$bold" -pointsize 28 \
  -gravity center -annotate +0+1 '!' "$work/off.gif"
convert -delay 50 -loop 0 -dispose background "$work/on.gif" "$work/off.gif" \
  "$demo/pictures/lampa.gif"

# The generator, 1200 x 900: large enough that the image control scales it down.
convert -size 1200x900 xc:white \
  -stroke '#2a3440' -strokewidth 4 -fill '#dfe4ea' -draw "circle 520,420 520,180" \
  -fill '#c7ced6' -draw "circle 520,420 520,300" -fill '#9aa5b1' -draw "circle 520,420 520,370" \
  -strokewidth 3 -fill none -draw "line 300,420 740,420" -draw "line 520,200 520,640" \
  -fill '#8f99a3' -strokewidth 4 -draw "circle 960,720 960,640" \
  -fill '#5b6670' -draw "circle 960,720 960,700" \
  -fill none -stroke '#1f2428' -strokewidth 10 -draw "line 470,300 900,650" \
  -draw "line 580,540 1000,800" \
  -stroke '#2a3440' -strokewidth 4 -fill '#b5bec8' -draw "rectangle 760,160 860,260" \
  -draw "rectangle 180,560 280,660" \
  -stroke '#c0392b' -strokewidth 2 -draw "line 520,420 180,120" -draw "line 810,210 1000,120" \
  -draw "line 960,720 1100,560" -draw "line 230,610 100,760" -draw "line 700,440 1060,330" \
  -stroke none -fill '#c0392b' -font "$bold" -pointsize 34 \
  -annotate +150+115 '1' -annotate +1008+118 '2' -annotate +1108+556 '3' \
  -annotate +70+790 '4' -annotate +1068+336 '5' \
  -fill '#1f2428' -font "$bold" -pointsize 36 -annotate +40+60 'Генератор 37.3701 — вид спереди' \
  -font "$font" -pointsize 24 \
  -annotate +40+830 '1 — шкив генератора;  2 — регулировочная планка;  3 — шкив коленчатого вала;' \
  -annotate +40+866 '4 — кронштейн крепления;  5 — ремень привода (прогиб 10–15 мм при усилии 100 Н)' \
  -quality 85 "$demo/pictures/generator.jpg"

# The picture strip's thumbnails, 48 x 48, and its arrows (navy while they lead somewhere).
mkdir -p "$demo/pictures/thumbs"
for p in dvigatel shema_puska generator; do
  convert "$demo/pictures/$p.jpg" -resize 48x48^ -gravity center -extent 48x48 \
    "$demo/pictures/thumbs/$p.png"
done
convert -size 20x48 xc:none -fill '#1c3456' -draw "polygon 16,8 16,40 4,24" "$demo/pictures/thumbs/prev.png"
convert -size 20x48 xc:none -fill '#b8bec6' -draw "polygon 16,8 16,40 4,24" "$demo/pictures/thumbs/prev_off.png"
convert -size 20x48 xc:none -fill '#1c3456' -draw "polygon 4,8 4,40 16,24" "$demo/pictures/thumbs/next.png"
convert -size 20x48 xc:none -fill '#b8bec6' -draw "polygon 4,8 4,40 16,24" "$demo/pictures/thumbs/next_off.png"
