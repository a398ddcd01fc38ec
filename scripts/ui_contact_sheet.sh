#!/usr/bin/env bash
# Renders one PNG grid of the generated UI kit and pictures (each cell labelled with its resource
# path) so the art can be looked at in one go.
#   scripts/ui_contact_sheet.sh [CONTENT_DIR] [OUT.png]
# CONTENT_DIR defaults to build/content; needs Python 3 with Pillow (python3-pil).
set -euo pipefail
content="${1:-build/content}"
out="${2:-ui_contact_sheet.png}"
py=python3
for cand in python3 /usr/bin/python3; do
  if "$cand" -c "import PIL" 2>/dev/null; then py="$cand"; break; fi
done
"$py" - "$content" "$out" <<'PY'
import os, sys
try:
    from PIL import Image, ImageDraw
except ImportError:
    sys.exit("ui_contact_sheet: needs Pillow (apt-get install python3-pil)")
content, out = sys.argv[1], sys.argv[2]
groups = ["UI", "Avatars", "Emoji", "Themes", "Backgrounds", "Recommend"]
files = []
for g in groups:
    for root, _, names in sorted(os.walk(os.path.join(content, g))):
        for n in sorted(names):
            if n.endswith(".png"):
                files.append(os.path.join(root, n))
if not files:
    sys.exit("ui_contact_sheet: no pictures under " + content)
cell, label, cols = 170, 16, 12
rows = (len(files) + cols - 1) // cols
sheet = Image.new("RGBA", (cols * cell, rows * (cell + label)), (236, 228, 240, 255))
draw = ImageDraw.Draw(sheet)
for i, f in enumerate(files):
    x, y = (i % cols) * cell, (i // cols) * (cell + label)
    # Checker behind each picture so transparency shows.
    for cy in range(0, cell, 17):
        for cx in range(0, cell, 17):
            if (cx // 17 + cy // 17) % 2 == 0:
                draw.rectangle([x + cx, y + cy, x + cx + 16, y + cy + 16], fill=(222, 212, 228, 255))
    im = Image.open(f).convert("RGBA")
    im.thumbnail((cell - 10, cell - 10))
    sheet.alpha_composite(im, (x + (cell - im.width) // 2, y + (cell - im.height) // 2))
    name = os.path.relpath(f, content)[:-4]
    draw.text((x + 3, y + cell), name[-27:], fill=(60, 30, 70, 255))
sheet.save(out)
print(f"{out}: {len(files)} pictures")
PY
