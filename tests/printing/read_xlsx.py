#!/usr/bin/env python3
"""Reads an .xlsx file with openpyxl and prints what the export tests check
as JSON: the sheet's name, its merges, column widths, row heights and every
cell's value (dates and times as ISO texts, durations in seconds), number
format, bold, fill, font colour and border."""
import datetime
import json
import sys

import openpyxl


def colour(c):
    if c is None or c.type != "rgb" or c.rgb is None:
        return None
    return str(c.rgb)[-6:].upper()


def main(path):
    wb = openpyxl.load_workbook(path)
    ws = wb.active
    out = {
        "title": ws.title,
        "sheets": len(wb.worksheets),
        "merges": sorted(str(m) for m in ws.merged_cells.ranges),
        "widths": {k: v.width for k, v in ws.column_dimensions.items() if v.customWidth},
        "heights": {str(k): v.height for k, v in ws.row_dimensions.items() if v.height is not None},
        "cells": {},
    }
    for row in ws.iter_rows():
        for cell in row:
            if cell.value is None and not cell.has_style:
                continue
            fill = colour(cell.fill.fgColor) if cell.fill.fill_type == "solid" else None
            out["cells"][cell.coordinate] = {
                "v": cell.value,
                "t": cell.data_type,
                "fmt": cell.number_format,
                "bold": bool(cell.font.b),
                "fill": fill,
                "font": colour(cell.font.color) if cell.font.color is not None else None,
                "border": cell.border.left.style,
                "borderColour": colour(cell.border.left.color) if cell.border.left.color is not None else None,
                "h": cell.alignment.horizontal,
                "vert": cell.alignment.vertical,
                "wrap": bool(cell.alignment.wrap_text),
            }
    # Dates and times as ISO texts, durations as seconds.
    def plain(o):
        if isinstance(o, datetime.timedelta):
            return o.total_seconds()
        return o.isoformat()

    json.dump(out, sys.stdout, default=plain)


if __name__ == "__main__":
    main(sys.argv[1])
