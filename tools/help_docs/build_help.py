#!/usr/bin/env python3
"""Builds the game's help documents (game/help.rtf, game/help2.rtf) from the
plain-text sources beside this script. Run it after editing a source:

    python3 tools/help_docs/build_help.py

Source markup, one construct per line:
    @title T / @subtitle T   centred document title and subtitle
    # T                      section heading (its text is a table-of-contents entry)
    ## T                     sub-heading
    (blank line)             ends a paragraph; other text lines are joined
    four blanks, then code   a program line, coloured as the editor's Verify does
    - T                      bullet item
    %tabs N N ...            tab stops in twips for the table rows that follow
    | a | b                  table row, cells at the tab stops ("|!" for a bold header row)
Inline: **bold** and `code`.
"""
import pathlib
import re

HERE = pathlib.Path(__file__).resolve().parent
GAME = HERE.parent.parent / "game"

KEYWORDS = set("""; scan assign attempt repairs author beep cloak on off cmath cross corner data link command debug
discharge energy fire weapon generate random gosub goto gps x y ammo is > < = bump barrier not
damage facing north south east west fuel grenade ready missile no found
enemy tree friend flag mine nothing shield up down if then end coordinate value <> >= <= + - * / iff code
launch lay mines long range lower shield math move forward backward name password queen raise return
right left perimeter position relative self destruct set fuse turn""".split())
VARIABLES = set(
    [p + c for p in ("v", "~v", "h", "~h") for c in "0123456789abcdefghijklmnopqrstuvwxyz"]
    + """#cur_fuel #max_fuel #cur_ammo #set_ammo #cur_score #random #scan #shield #burn #x_pos #y_pos
#cur_life #max_life #cur_head #enemy_x #enemy_y #enemy_h #enemy_d #friend_x #friend_y #friend_h #friend_d
#strat_x #strat_y #alive #heatlevel #overheatset #overheatoff #snodeoff #smartclickoff #bloodmodeon
#lastvexlingon #cloakstatus #inbound""".split()
    + ["#damset%d" % n for n in range(1, 19)])

# Colour table entries.
BLACK, BLUE, RED, GREEN, NAVY, GREY = 1, 2, 3, 4, 5, 6
HEADER = (r"{\rtf1\ansi\ansicpg1252\deff0\uc1"
          r"{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fmodern\fcharset0 Courier New;}}"
          r"{\colortbl ;\red0\green0\blue0;\red0\green0\blue255;\red255\green0\blue0;\red0\green128\blue0;"
          r"\red0\green51\blue102;\red96\green96\blue96;}"
          r"{\*\generator Zentrik help builder;}"
          "\r\n")


def escape(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            try:
                out.append("\\'%02x" % ch.encode("cp1252")[0])
            except UnicodeEncodeError:
                code = ord(ch)
                out.append("\\u%d?" % (code - 65536 if code > 32767 else code))
    return "".join(out)


def inline(text):
    """Plain paragraph text with **bold** and `code` spans."""
    out = []
    for part in re.split(r"(\*\*.+?\*\*|`[^`]+`)", text):
        if part.startswith("**") and part.endswith("**") and len(part) > 4:
            out.append(r"{\b " + escape(part[2:-2]) + "}")
        elif part.startswith("`") and part.endswith("`") and len(part) > 2:
            out.append(r"{\f1\fs19 " + escape(part[1:-1]) + "}")
        else:
            out.append(escape(part))
    return "".join(out)


def code_line(line):
    """A program line coloured word by word: keywords blue, variables red, comments green."""
    comment = line.find(";")
    body, rest = (line, "") if comment < 0 else (line[:comment], line[comment:])
    out = []
    for part in re.split(r"( +)", body):
        word = part.lower()
        if part.strip() == "":
            out.append(escape(part))
        elif word in VARIABLES:
            out.append(r"{\cf%d %s}" % (RED, escape(part)))
        elif word in KEYWORDS:
            out.append(r"{\cf%d %s}" % (BLUE, escape(part)))
        else:
            out.append(escape(part))
    if rest:
        out.append(r"{\cf%d %s}" % (GREEN, escape(rest)))
    return r"\pard\li567\sa0\f1\fs19 " + "".join(out) + r"\par" + "\r\n"


def build(source):
    lines = source.read_text(encoding="utf-8").splitlines()
    out = [HEADER]
    paragraph = []
    tabs = ""
    in_code = False
    in_table = False

    def flush():
        if paragraph:
            out.append(r"\pard\sa120\f0\fs20 " + inline(" ".join(paragraph)) + r"\par" + "\r\n")
            paragraph.clear()

    for raw in lines:
        line = raw.rstrip()
        is_code = raw.startswith("    ") and line.strip() != ""
        is_row = line.startswith("|") or (in_table and line.startswith("%tabs"))
        if (in_code and not is_code) or (in_table and not is_row):
            out.append(r"\pard\sa60\fs8\par" + "\r\n")
        in_code = is_code
        in_table = is_row
        if is_code:
            flush()
            out.append(code_line(line[4:]))
        elif line == "":
            flush()
        elif line.startswith("@title "):
            flush()
            out.append(r"\pard\qc\sb240\sa60\f0\fs40\b\cf%d %s\b0\cf0\par" % (NAVY, escape(line[7:])) + "\r\n")
        elif line.startswith("@subtitle "):
            flush()
            out.append(r"\pard\qc\sa360\f0\fs22\i\cf%d %s\i0\cf0\par" % (GREY, escape(line[10:])) + "\r\n")
        elif line.startswith("## "):
            flush()
            out.append(r"\pard\sb200\sa80\f0\fs22\b %s\b0\par" % escape(line[3:]) + "\r\n")
        elif line.startswith("# "):
            flush()
            out.append(r"\pard\sb480\sa120\f0\fs32\b\cf%d %s\b0\cf0\par" % (NAVY, escape(line[2:])) + "\r\n")
        elif line.startswith("%tabs"):
            flush()
            tabs = "".join(r"\tx%s" % n for n in line.split()[1:])
        elif line.startswith("|"):
            flush()
            header = line.startswith("|!")
            cells = [c.strip() for c in line[2 if header else 1:].split("|")]
            text = r"\tab ".join(inline(c) for c in cells)
            if header:
                text = r"\b " + text + r"\b0"
            out.append(r"\pard\li113%s\sa20\f0\fs19 %s\par" % (tabs, text) + "\r\n")
        elif line.startswith("- "):
            flush()
            out.append(r"\pard\li454\fi-284\tx454\sa60\f0\fs20 \'95\tab %s\par" % inline(line[2:]) + "\r\n")
        else:
            paragraph.append(line.strip())
    flush()
    out.append("}\r\n")
    return "".join(out)


def main():
    for source, target in (("help.txt", "help.rtf"), ("help2.txt", "help2.rtf")):
        rtf = build(HERE / source)
        (GAME / target).write_bytes(rtf.encode("ascii"))
        print("wrote", GAME / target)


if __name__ == "__main__":
    main()
