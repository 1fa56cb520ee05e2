#!/usr/bin/env python3
"""Expected results of timetable legs, worked out with plain datetime and fixed
UTC offsets (no date-line logic: the offsets of the two ports carry the date).

  leg_oracle.py            writes the table to stdout
  leg_oracle.py --check F  compares a fresh table with the file F
"""
import datetime as dt
import math
import sys

FMT = "%Y-%m-%d %H:%M"


def span(t, hours):
    """Moves t by whole hours toward zero, then by the remaining whole minutes
    toward zero, both with the span's sign."""
    whole = math.trunc(hours)
    minutes = math.trunc((hours - whole) * 60 + math.copysign(1e-6, hours - whole))
    return t + dt.timedelta(hours=whole) + dt.timedelta(minutes=minutes)


def thousandths(v):
    return math.floor(v * 1000) / 1000


# name, mode (S by speed / A by arrival), split, departure, depUT, dep shift,
# dep wait, arrival (mode A), arrUT, arr wait, next shift, legDist, seaDist,
# mean speed, sea speed, river speed, date-line distance
CASES = [
    ("waits_lt", "S", 0, "2024-03-01 10:00", 0, 1, 2, "", 0, 1.5, 2, 120, 120, 12, 0, 0, 0),
    ("dateline_west_ut", "S", 0, "2024-06-10 08:00", -1, 0, 0, "", -1, 0, 0, 2400, 2400, 20, 0, 0, -1000),
    ("dateline_east_ut", "S", 0, "2024-06-10 08:00", -1, 0, 0, "", -1, 0, 0, 2400, 2400, 20, 0, 0, 1000),
    ("tokyo_honolulu", "S", 0, "2024-05-01 09:00", 0, 9, 0, "", 0, 0, -10, 3350, 3350, 16.75, 0, 0, 1000),
    ("tokyo_honolulu_ut", "S", 0, "2024-05-01 09:00", 0, 9, 3, "", -1, 2, -10, 3350, 3350, 16.75, 0, 0, 1700),
    ("honolulu_yokohama", "S", 0, "2024-05-20 16:00", 0, -10, 0, "", 0, 0, 9, 3400, 3400, 17, 0, 0, -1600),
    ("apia_pagopago", "S", 0, "2024-07-10 18:00", 0, 13, 0, "", 0, 0, -11, 80, 80, 10, 0, 0, 20),
    ("shift_plus_5_5", "S", 0, "2024-08-01 12:00", 0, 5.5, 0, "", -1, 0, 0, 60, 60, 12, 0, 0, 0),
    ("shift_minus_3_5", "S", 0, "2024-08-01 12:00", 0, -3.5, 0, "", -1, 0, 0, 60, 60, 12, 0, 0, 0),
    ("fraction_shifts", "S", 0, "2024-08-01 23:50", 0, 5.75, 0.25, "", 0, 0.75, -3.5, 100, 100, 7, 0, 0, 0),
    ("third_hours", "S", 0, "2024-08-01 00:00", -1, 0, 0, "", -1, 0, 0, 40, 40, 12, 0, 0, 0),
    ("leap_2024", "S", 0, "2024-02-28 20:00", -1, 0, 0, "", -1, 0, 0, 100, 100, 10, 0, 0, 0),
    ("leap_2023", "S", 0, "2023-02-28 20:00", -1, 0, 0, "", -1, 0, 0, 100, 100, 10, 0, 0, 0),
    ("leap_2100", "S", 0, "2100-02-28 20:00", -1, 0, 0, "", -1, 0, 0, 100, 100, 10, 0, 0, 0),
    ("year_end", "S", 0, "2024-12-31 18:00", 0, 1, 1, "", 0, 1, 14, 300, 300, 15, 0, 0, 0),
    ("five_weeks_at_low_speed", "S", 0, "2024-03-01 08:00", -1, 0, 0, "", -1, 0, 0, 3312.3, 3312.3, 3.7, 0, 0, 0),
    ("five_weeks_with_waits", "S", 0, "2024-03-01 08:00", 0, 1, 2.25, "", 0, 0.75, 1, 3312.3, 3312.3, 3.7, 0, 0, 0),
    ("split_by_speed", "S", 1, "2024-04-01 06:00", -1, 0, 0, "", -1, 0, 0, 300, 200, 0, 16, 8, 0),
    ("split_no_river_speed", "S", 1, "2024-04-01 06:00", -1, 0, 0, "", -1, 0, 0, 300, 200, 0, 15, 0, 0),
    ("by_arrival_ut", "A", 0, "2024-01-05 06:00", -1, 0, 0, "2024-01-06 18:00", -1, 0, 0, 540, 540, 0, 0, 0, 0),
    ("by_arrival_split", "A", 1, "2024-01-05 06:00", -1, 0, 0, "2024-01-06 07:00", -1, 0, 0, 300, 200, 0, 0, 8, 0),
    ("by_arrival_dateline_west", "A", 0, "2024-02-01 00:00", -1, 0, 0, "2024-02-01 12:30", -1, 0, 0, 500, 500, 0, 0, 0, -500),
    ("by_arrival_apia", "A", 0, "2024-07-10 18:00", 0, 13, 0, "2024-07-10 02:00", 0, 0, -11, 80, 80, 0, 0, 0, 20),
    ("by_arrival_tokyo", "A", 0, "2024-05-01 09:00", 0, 9, 2, "2024-05-08 22:00", 0, 1, -10, 3350, 3350, 0, 0, 0, 1000),
    ("by_arrival_honolulu", "A", 0, "2024-05-20 16:00", 0, -10, 0, "2024-05-29 16:00", 0, 0, 9, 3400, 3400, 0, 0, 0, -1600),
    ("by_arrival_fractions", "A", 0, "2024-03-31 22:15", 0, 2, 1.25, "2024-04-02 03:40", 0, 0.5, 5.75, 427, 427, 0, 0, 0, 0),
    ("by_arrival_rounds_down", "A", 0, "2024-09-01 00:00", -1, 0, 0, "2024-09-01 07:00", -1, 0, 0, 100, 100, 0, 0, 0, 0),
    ("by_arrival_leap", "A", 0, "2024-02-28 12:00", 0, -5, 0, "2024-03-01 12:00", -1, 0, 3, 480, 480, 0, 0, 0, 0),
]


def compute(c):
    (name, mode, split, dep, dep_ut, dep_shift, dep_wait, arr, arr_ut, arr_wait,
     next_shift, leg_dist, sea_dist, mean, sea_speed, river_speed, dl_dist) = c
    d = dt.datetime.strptime(dep, FMT)
    d_ut = d if dep_ut else span(d, -dep_shift)
    if mode == "S":
        if split:
            river = leg_dist - sea_dist
            rv = river_speed if river_speed > 0 else sea_speed
            sail = river / rv + sea_dist / sea_speed
        else:
            sail = leg_dist / mean
        a_ut = span(d_ut, sail + dep_wait + arr_wait)
        a = a_ut if arr_ut else span(a_ut, next_shift)
        # Split into its parts, the leg's mean speed is the one its time
        # comes from: the distance over the parts' times.
        out_mean, out_sea = ("%.3f" % (leg_dist / sail) if split else ""), ""
        # The sailing time kept is the whole minutes between the dates shown,
        # less the waits; the crossing lies at the share of the exact time.
        kept = round((a_ut - d_ut).total_seconds() / 60) / 60 - dep_wait - arr_wait
    else:
        kept = None
        a = dt.datetime.strptime(arr, FMT)
        a_ut = a if arr_ut else span(a, -next_shift)
        minutes = round((a_ut - d_ut).total_seconds() / 60)
        sail = minutes / 60 - dep_wait - arr_wait
        m = thousandths(leg_dist / sail)
        s = m
        if river_speed > 0 and sea_dist < leg_dist:
            s = thousandths(sea_dist / (sail - (leg_dist - sea_dist) / river_speed))
        out_mean, out_sea = "%.3f" % m, "%.3f" % s
        kept = sail
    crossing = ""
    if dl_dist:
        c_ut = span(d_ut, dep_wait + abs(dl_dist) / leg_dist * sail)
        crossing = (c_ut if arr_ut else span(c_ut, next_shift)).strftime(FMT)
    inputs = [str(x) for x in c]
    return inputs + [a.strftime(FMT), "%.3f" % kept, out_mean, out_sea, crossing]


def table():
    head = ("name;mode;split;dep;depUT;depShift;depWait;arr;arrUT;arrWait;nextShift;legDist;seaDist;"
            "meanSpeed;seaSpeed;riverSpeed;dateLineDist;expArr;expSail;expMean;expSea;expCrossing")
    return "\n".join([head] + [";".join(compute(c)) for c in CASES]) + "\n"


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        with open(sys.argv[2], encoding="utf-8") as f:
            stored = f.read()
        if stored != table():
            sys.stderr.write("the stored table differs from a fresh run of the oracle\n")
            sys.exit(1)
        sys.exit(0)
    sys.stdout.write(table())
