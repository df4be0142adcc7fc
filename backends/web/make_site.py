#!/usr/bin/python3
"""Puts the web game's site together beside sum-siege.js/.wasm/.data:

    make_site.py SOURCE_DIR SITE_DIR FONT_CACHE_DIR

- the page (index.html, its scripts, the manifest) and the SVG art;
- fonts/: subsets of Noto Sans, Noto Sans Arabic and Noto Sans CJK SC that
  hold exactly the characters of the 20 text tables and of the game's own
  texts (plus the Arabic letter forms the shaper turns them into), as WOFF2;
  the subsets are cached by their character list. index.html names them in
  its own style sheet (no extra file before the first paint), each face with
  the characters it draws, so the browser fetches a face only for a text
  that needs it;
- index.html's first picture: the menu's title badge with the game's name,
  written into the page itself, shown until the game's first frame;
- icons/: the game's icon as the PNGs a home screen asks for (192 and 512
  pixels, a maskable one that fills its square, the 180-pixel touch icon),
  drawn from the SVG art by rsvg-convert;
- sw.js: the service worker, with the list of every file and a version made
  from their contents, so a new build replaces the offline copy.
"""

import hashlib
import json
import re
import shutil
import subprocess
import sys
import urllib.parse
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

NOTO = Path('/usr/share/fonts/truetype/noto')
NOTO_CJK = Path('/usr/share/fonts/opentype/noto')
CJK_SIMPLIFIED_FACE = 2  # the face of NotoSansCJK-*.ttc the desktop game draws with

# The page and its scripts, as index.html loads them (page_bridge.js is not
# among them: it is linked into sum-siege.js).
PAGE_FILES = ('index.html', 'manifest.webmanifest', 'page_canvas.js', 'page_audio.js', 'page_store.js',
              'page_input.js', 'page_platform.js', 'page_load.js', 'page_reader.js', 'page_start.js', 'sound_worker.js', 'page_speech.js')
# The game's own files, whose bytes the start-up picture's bar counts.
CODE_FILES = ('sum-siege.js', 'sum-siege.wasm', 'sum-siege.data')

# (family, weight, file, face index)
FACES = [
    ('Sum Siege Latin', 'normal', NOTO / 'NotoSans-Regular.ttf', 0),
    ('Sum Siege Latin', 'bold', NOTO / 'NotoSans-Bold.ttf', 0),
    ('Sum Siege Arabic', 'normal', NOTO / 'NotoSansArabic-Regular.ttf', 0),
    ('Sum Siege Arabic', 'bold', NOTO / 'NotoSansArabic-Bold.ttf', 0),
    ('Sum Siege CJK', 'normal', NOTO_CJK / 'NotoSansCJK-Regular.ttc', CJK_SIMPLIFIED_FACE),
    ('Sum Siege CJK', 'bold', NOTO_CJK / 'NotoSansCJK-Bold.ttc', CJK_SIMPLIFIED_FACE),
]

# The shaper draws Arabic with its presentation forms.
ARABIC_FORMS = set(range(0xFB50, 0xFE00)) | set(range(0xFE70, 0xFF00))
LITERAL = re.compile(r'u8?"((?:[^"\\\n]|\\.)*)"|"((?:[^"\\\n]|\\.)*)"')


def game_characters(src: Path) -> set:
    chars = set(range(0x20, 0x7F))
    # Every text table: the game's (Lokalizacija) and the parents' corner's (progress, children).
    for table in sorted((src / 'assets').glob('*/*.xml')):
        chars |= {ord(c) for c in table.read_text(encoding='utf-8')}
    # The texts written in the game's own code: string literals of the scenes
    # and behaviours (language names, operators, the board's words).
    for folder in ('game', 'scenes'):
        for f in sorted((src / folder).rglob('*.[ch]pp')):
            for m in LITERAL.finditer(f.read_text(encoding='utf-8')):
                chars |= {ord(c) for c in (m.group(1) or m.group(2) or '')}
    return {c for c in chars if c >= 0x20 and c != 0x7F}


# (file under icons/, picture under art/, size in pixels)
ICONS = [
    ('icon-192.png', 'game_icon.svg', 192),
    ('icon-512.png', 'game_icon.svg', 512),
    ('icon-maskable-512.png', 'game_icon_maskable.svg', 512),
    # The touch icon is opaque: the home screen rounds its corners itself.
    ('apple-touch-icon.png', 'game_icon_maskable.svg', 180),
]


def unicode_ranges(owner: dict, family: str) -> str:
    """The characters `family` draws as CSS unicode-range runs: a run goes on
    over characters no face has, and ends at one another family draws."""
    runs = []
    for c in sorted(owner):
        if owner[c] != family:
            continue
        if runs and all(owner.get(x) in (None, family) for x in range(runs[-1][1] + 1, c)):
            runs[-1][1] = c
        else:
            runs.append([c, c])
    return ', '.join(f'U+{a:X}' if a == b else f'U+{a:X}-{b:X}' for a, b in runs)


def title_badge(src: Path) -> str:
    """The menu's title badge with the game's name on its banner, as a data
    URL for the page's first picture. The menu draws the badge 9 by 2.4 of its
    units (wider than the picture's own 5 by 2): the picture is stretched the
    same way, and the name drawn narrower to stand upright on it."""
    svg = (src / 'assets' / 'art' / 'title_logo.svg').read_text(encoding='utf-8')
    svg = re.sub(r'<!--.*?-->', '', svg, flags=re.S)
    svg = re.sub(r'>\s+<', '><', svg).strip()
    svg = svg.replace('<svg ', '<svg preserveAspectRatio="none" ', 1)
    squeeze = (1000 / 400) / (9 / 2.4)
    name = (f'<text transform="scale({squeeze:.4f} 1)" x="{500 / squeeze:.0f}" y="210" text-anchor="middle" '
            'font-family="sans-serif" font-weight="bold" font-size="90" fill="#fff">Sum Siege</text>')
    svg = svg.replace('</svg>', name + '</svg>')
    return 'data:image/svg+xml,' + urllib.parse.quote(svg, safe=" /=:;,.-_()'")


def draw_icons(src: Path, site: Path):
    icons = site / 'icons'
    icons.mkdir(exist_ok=True)
    for name, picture, size in ICONS:
        subprocess.run(['rsvg-convert', '-w', str(size), '-h', str(size), '-o', str(icons / name),
                        str(src / 'assets' / 'art' / picture)], check=True)


def subset_face(path: Path, index: int, unicodes: set, out: Path):
    options = subset.Options()
    options.flavor = 'woff2'
    options.font_number = index
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = True
    font = subset.load_font(str(path), options, dontLoadGlyphNames=True)
    cmap = font.getBestCmap()
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[u for u in unicodes if u in cmap])
    subsetter.subset(font)
    subset.save_font(font, str(out), options)


def main():
    src, site, cache = (Path(a).resolve() for a in sys.argv[1:4])
    page = src / 'backends' / 'web' / 'page'
    site.mkdir(parents=True, exist_ok=True)
    for name in PAGE_FILES:
        shutil.copy2(page / name, site / name)
    art = site / 'art'
    if art.exists():
        shutil.rmtree(art)
    shutil.copytree(src / 'assets' / 'art', art, ignore=shutil.ignore_patterns('*.md'))

    draw_icons(src, site)

    chars = game_characters(src)
    key = hashlib.sha256(json.dumps(sorted(chars)).encode() + repr(FACES).encode()).hexdigest()[:16]
    fonts = site / 'fonts'
    fonts.mkdir(exist_ok=True)
    cached = cache / key
    made = []
    for family, weight, path, index in FACES:
        name = family.split()[-1].lower() + '-' + weight + '.woff2'
        if not path.exists():
            print(f'make_site: {path} is missing; {family} {weight} falls back to the browser\'s fonts',
                  file=sys.stderr)
            continue
        wanted = chars | ARABIC_FORMS if 'Arabic' in family else chars
        if not (cached / name).exists():
            cached.mkdir(parents=True, exist_ok=True)
            subset_face(path, index, wanted, cached / name)
        shutil.copy2(cached / name, fonts / name)
        made.append((family, weight, name, set(TTFont(str(fonts / name)).getBestCmap())))
    # Each character belongs to the first family that has it, as the browser
    # falls back from one family to the next.
    css = []
    for family, weight, name, _ in made:
        owner = {}
        for other, w, _, cmap in made:
            if w == weight:
                for c in cmap:
                    owner.setdefault(c, other)
        css.append(f'@font-face {{ font-family: "{family}"; font-weight: {weight}; font-display: block; '
                   f'src: url("fonts/{name}") format("woff2"); unicode-range: {unicode_ranges(owner, family)}; }}')
    (fonts / 'fonts.css').unlink(missing_ok=True)  # left by older builds
    html = (site / 'index.html').read_text(encoding='utf-8')
    html = html.replace('/*@FONT_FACES@*/', '\n  '.join(css)).replace('@TITLE_BADGE@', title_badge(src))
    code_bytes = {name: (site / name).stat().st_size for name in CODE_FILES if (site / name).exists()}
    html = html.replace('@CODE_BYTES@', json.dumps(code_bytes, separators=(',', ':')))
    (site / 'index.html').write_text(html, encoding='utf-8')

    files = sorted(p.relative_to(site).as_posix() for p in site.rglob('*')
                   if p.is_file() and p.name != 'sw.js')
    digest = hashlib.sha256()
    for f in files:
        digest.update(f.encode() + b'\0' + (site / f).read_bytes())
    worker = (page / 'sw.js').read_text(encoding='utf-8')
    worker = worker.replace('@VERSION@', digest.hexdigest()[:16]).replace('@FILES@', json.dumps(['./'] + files))
    (site / 'sw.js').write_text(worker, encoding='utf-8')


if __name__ == '__main__':
    main()
