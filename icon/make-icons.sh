#!/usr/bin/env bash
# Draws the panel's 16x16 pictures with ImageMagick. The PNG files are committed; run
# this again only to change a picture.
set -euo pipefail
cd "$(dirname "$0")"
draw() {  # name, drawing commands...
  local name=$1; shift
  convert -size 16x16 xc:none "$@" -strip "PNG32:$name.png"
}
green='#3cb371'; red='#e05050'; grey='#8a8f98'; blue='#4a90d9'; amber='#e0a030'

draw stop          -fill "$red"  -draw 'roundrectangle 3,3 12,12 2,2'
draw stop_disabled -fill "$grey" -draw 'roundrectangle 3,3 12,12 2,2'
draw add           -fill "$green" -draw 'rectangle 7,2 8,13' -draw 'rectangle 2,7 13,8'
draw minus         -fill "$red"  -draw 'rectangle 2,7 13,8'
draw tick          -stroke "$green" -strokewidth 2 -fill none -draw 'polyline 2,8 6,12 13,3'
draw refresh       -stroke "$blue" -strokewidth 2 -fill none -draw 'arc 2,2 13,13 30,330' \
                   -stroke none -fill "$blue" -draw 'polygon 10,2 15,5 10,8'
draw filter_enabled  -fill "$amber" -draw 'polygon 1,2 14,2 9,8 9,14 6,12 6,8'
draw filter_disabled -fill "$grey"  -draw 'polygon 1,2 14,2 9,8 9,14 6,12 6,8'
draw fit           -fill "$blue" -draw 'polygon 0,7 4,3 4,12' -draw 'polygon 15,7 11,3 11,12' \
                   -draw 'rectangle 4,7 11,8'
draw setting       -fill "$grey" -draw 'rectangle 6,0 9,15' -draw 'rectangle 0,6 15,9' \
                   -draw 'polygon 1,3 3,1 14,12 12,14' -draw 'polygon 12,1 14,3 3,14 1,12' \
                   -draw 'circle 7.5,7.5 7.5,2' \
                   \( -size 16x16 xc:none -fill black -draw 'circle 7.5,7.5 7.5,5' \) \
                   -compose DstOut -composite
draw online        -fill "$green" -draw 'circle 7.5,7.5 7.5,2'
draw offline       -fill "$grey"  -draw 'circle 7.5,7.5 7.5,2'
draw error         -fill "$red"  -draw 'circle 7.5,7.5 7.5,1' \
                   -fill white -draw 'rectangle 7,4 8,9' -draw 'rectangle 7,11 8,12'
draw strategy      -fill "$blue" -draw 'rectangle 2,9 4,13' -draw 'rectangle 6,6 8,13' \
                   -draw 'rectangle 10,3 12,13' -fill "$amber" -draw 'rectangle 1,14 14,14'
# Pictures of the context menus' items.
draw start         -fill "$green" -draw 'polygon 4,2 13,8 4,14'
draw edit          -fill "$amber" -draw 'polygon 2,11 10,3 13,6 5,14 2,14' \
                   -fill "$grey" -draw 'polygon 11,2 12,1 15,4 14,5'
draw remove        -stroke "$red" -strokewidth 2 -draw 'line 3,3 12,12' -draw 'line 12,3 3,12'
draw orderentry    -fill "$blue" -draw 'rectangle 2,1 13,14' \
                   -fill white -draw 'rectangle 4,4 11,5' -draw 'rectangle 4,8 11,9' \
                   -draw 'rectangle 4,11 8,12'
draw excel         -fill "$green" -draw 'rectangle 1,1 14,14' \
                   -stroke white -strokewidth 2 -draw 'line 4,4 11,11' -draw 'line 11,4 4,11'
draw vertical      -stroke "$grey" -fill none -draw 'rectangle 1,2 14,13' \
                   -stroke "$blue" -draw 'line 7,2 7,13'
draw horizontal    -stroke "$grey" -fill none -draw 'rectangle 1,2 14,13' \
                   -stroke "$blue" -draw 'line 1,7 14,7'
