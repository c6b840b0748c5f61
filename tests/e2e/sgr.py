"""Reads a screen captured with its escapes (capture-pane -e): each cell's character, colours and
attributes, and the DOS colour a colour was drawn for.

    for ch, style in screen_cells(t.screen_ansi())[0]:
        style.bg_dos()       # 6 for brown, whether drawn as ANSI 43, 256-colour 130 or #AA5500
        contrast(style)      # text against background, from the RGB drawn (ANSI: as xterm)
"""

import re

# The VGA's sixteen colours, by DOS number.
VGA = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
       (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
       (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
       (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]
# The 256-colour palette's index for each DOS colour (the nearest VGA value), and the DOS colour
# of each ANSI colour number.
PALETTE_INDEX = [16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231]
DOS_OF_ANSI = [0, 4, 2, 6, 1, 5, 3, 7]
# What an ANSI colour number looks like: the terminal decides; these are xterm's own shades.
ANSI_RGB = [(0x00, 0x00, 0x00), (0xCD, 0x00, 0x00), (0x00, 0xCD, 0x00), (0xCD, 0xCD, 0x00),
            (0x00, 0x00, 0xEE), (0xCD, 0x00, 0xCD), (0x00, 0xCD, 0xCD), (0xE5, 0xE5, 0xE5),
            (0x7F, 0x7F, 0x7F), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
            (0x5C, 0x5C, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF)]
BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHT_GREY = range(8)

_CUBE = [0, 95, 135, 175, 215, 255]
_SGR = re.compile(r"\x1b\[([0-9;]*)m")


def palette_rgb(index):
    """The RGB of a 256-colour index (0-15 as xterm draws them)."""
    if index < 16:
        return ANSI_RGB[index]
    if index >= 232:
        grey = 8 + 10 * (index - 232)
        return (grey, grey, grey)
    index -= 16
    return (_CUBE[index // 36], _CUBE[index // 6 % 6], _CUBE[index % 6])


class Style:
    def __init__(self):
        self.fg = None  # None (the terminal's default), ("ansi", n), ("256", n) or ("rgb", (r, g, b))
        self.bg = None
        self.bold = self.underline = self.reverse = self.blink = self.hidden = False

    def copy(self):
        s = Style()
        s.__dict__.update(self.__dict__)
        return s

    def fg_rgb(self):
        return _rgb(self.fg, (0xAA, 0xAA, 0xAA))

    def bg_rgb(self):
        return _rgb(self.bg, (0, 0, 0))

    def fg_dos(self):
        return _dos(self.fg)

    def bg_dos(self):
        return _dos(self.bg)

    def colours(self):
        """The colours drawn, without the default ones."""
        return [c for c in (self.fg, self.bg) if c is not None]


def _rgb(colour, default):
    if colour is None:
        return default
    kind, value = colour
    if kind == "rgb":
        return value
    return palette_rgb(value)


def _dos(colour):
    """The DOS colour a drawn colour stands for; None for a default or a shade of no DOS colour."""
    if colour is None:
        return None
    kind, value = colour
    if kind == "ansi":
        return DOS_OF_ANSI[value & 7] + (value & 8)
    if kind == "256":
        return PALETTE_INDEX.index(value) if value in PALETTE_INDEX else None
    # black goes as #000100: a 24-bit description sends the values below 8 as ANSI colours
    near = [n for n, vga in enumerate(VGA) if max(abs(a - b) for a, b in zip(vga, value)) <= 1]
    return near[0] if near else None


def _apply(params, style):
    codes = [int(p) if p else 0 for p in params.split(";")] if params else [0]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            style = Style()
        elif c == 1:
            style.bold = True
        elif c == 4:
            style.underline = True
        elif c == 5:
            style.blink = True
        elif c == 7:
            style.reverse = True
        elif c == 8:
            style.hidden = True
        elif c in (22, 24, 25, 27, 28):
            attr = {22: "bold", 24: "underline", 25: "blink", 27: "reverse", 28: "hidden"}[c]
            setattr(style, attr, False)
        elif 30 <= c <= 37 or 90 <= c <= 97:
            style.fg = ("ansi", c - 30 if c < 90 else c - 90 + 8)
        elif 40 <= c <= 47 or 100 <= c <= 107:
            style.bg = ("ansi", c - 40 if c < 100 else c - 100 + 8)
        elif c == 39:
            style.fg = None
        elif c == 49:
            style.bg = None
        elif c in (38, 48):
            # 38;5;n or 38;2;r;g;b, as tmux writes them
            if codes[i + 1] == 5:
                colour = ("256", codes[i + 2])
                i += 2
            else:
                colour = ("rgb", tuple(codes[i + 2:i + 5]))
                i += 4
            if c == 38:
                style.fg = colour
            else:
                style.bg = colour
        i += 1
    return style


def _parse(line, style):
    """The cells of one captured row and the style in force at its end."""
    out = []
    pos = 0
    for m in _SGR.finditer(line):
        out.extend((ch, style) for ch in line[pos:m.start()])
        style = _apply(m.group(1), style.copy())
        pos = m.end()
    out.extend((ch, style) for ch in line[pos:])
    return out, style


def screen_cells(ansi):
    """Every row of a captured screen as (character, Style) pairs; tmux carries a style from
    one row on to the next."""
    rows, style = [], Style()
    for line in ansi.split("\n"):
        row, style = _parse(line, style)
        rows.append(row)
    return rows


def texts_where(row, wanted):
    """The texts of one row of cells (screen_cells) whose style passes wanted, each run
    stripped."""
    runs, current = [], None
    for ch, style in row:
        if wanted(style):
            current = (current or "") + ch
        elif current is not None:
            runs.append(current.strip())
            current = None
    if current is not None:
        runs.append(current.strip())
    return [r for r in runs if r]


def texts_on(row, background):
    """The texts drawn on a DOS background colour (not inverse) in one row of cells."""
    return texts_where(row, lambda s: s.bg_dos() == background and not s.reverse)


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(style):
    """Text against its background, from the RGB drawn (inverse video swaps them)."""
    fg, bg = style.fg_rgb(), style.bg_rgb()
    if style.reverse:
        fg, bg = bg, fg
    a, b = luminance(fg), luminance(bg)
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


def grey(rgb):
    """Black, a grey or white (black may go as #000100: see _dos)."""
    return max(rgb) - min(rgb) <= 1
