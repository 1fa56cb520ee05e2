#!/usr/bin/env python3
"""Expected fuel rows, table figures, totals and trip rates of two voyages,
worked out with plain datetime arithmetic and the formulas of the fuel
calculation written out afresh.

  fuel_oracle.py            writes the table to stdout
  fuel_oracle.py --check F  compares a fresh table with the file F

Each line starts with its kind: the inputs (ship, gen, boiler, leg, cells,
wp) and the expected results (row, fig, total, ab, rate).
"""
import datetime as dt
import math
import struct
import sys

ZERO = dt.datetime(1899, 12, 30)
FMT = "%Y-%m-%d %H:%M"


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def g(x):
    return "%.9g" % x


def stamp(t):
    return t.strftime(FMT) if t.year >= 1000 else "%04d-%02d-%02d %02d:%02d" % (
        t.year, t.month, t.day, t.hour, t.minute)


def run_move(t, hours):
    """Whole hours, then the rest of the hour as minutes rounded half to even."""
    whole = math.trunc(hours)
    minutes = round((hours - whole) * 60)
    return t + dt.timedelta(hours=whole) + dt.timedelta(minutes=minutes)


def minutes(a, b):
    return int((b - a).total_seconds() // 60)


def cell(text):
    t = text.strip().replace(",", ".")
    try:
        v = float(t)
    except ValueError:
        return 0
    if v < 0 or v > 1e9:
        return 0
    return int(round(v))


# name, ship (maxPower, maxSpeed, sfc, cylOilFeed),
# generator (seaPower, power, reeferPower, specific t/kWh, efficiency, pre, post),
# boiler (fuelRate, pre, post),
# ports: (name, departure, depWait, arrival at the next port, arrWait,
#         distance of the leg that ends here, mean speed, sailing hours),
# cells per leg row (reefers, air conditioning),
# waypoint kinds of the trip.
VOYAGES = [
    ("three",
     (20000, 20, 200, 1),
     (300, 500, 2, 200e-6, 0.9, 1, 1.5),
     (0.5, 2, 1),
     [("Hamburg", "2024-03-01 08:00", 0.5, "2024-03-02 10:30", 1, 0, 10, 24),
      ("Rotterdam", "2024-03-02 20:00", 0, "2024-03-03 08:15", 0.25, 240, 12, 12),
      ("Lisboa", "", 0, "", 0, 144, 0, 0)],
     [("10", "5"), ("2,5", "3.5")],
     [2, 1, 0, 0, 1, 6, 1]),
    ("eleven",
     (36000, 24.5, 171, 1.2),
     (450, 620, 2.2, 215e-6, 0.93, 0.5, 0.75),
     (0.35, 1.75, 2.25),
     [("Bremerhaven", "2025-12-28 23:10", 1.25, "2025-12-30 05:40", 0.5, 0, 14.5, 29),
      ("Le Havre", "2025-12-30 23:50", 0.25, "2025-12-31 01:05", 0, 312, 16, 0.5),
      ("Southampton", "2025-12-31 22:45", 0, "2026-01-02 11:20", 2, 8, 18.25, 35),
      ("Bilbao", "2026-01-03 00:15", 0.5, "2026-01-04 23:55", 1.5, 640, 13.75, 46),
      ("Lisboa", "2026-01-05 18:00", 0, "2026-01-05 18:45", 0, 633, 0, 0.75),
      ("Lisboa Anchorage", "2026-01-05 23:30", 3, "2026-01-07 02:00", 0.25, 0, 19, 23.5),
      ("Tanger Med", "2026-01-07 22:00", 0.25, "2026-01-09 00:30", 0, 450, 21, 26),
      ("Valencia", "2026-01-09 23:59", 0, "2026-01-10 16:20", 4.5, 430, 17.5, 12),
      ("Barcelona", "2026-01-11 06:10", 2.5, "2026-01-12 00:05", 0, 170, 12.25, 15),
      ("Genova", "2026-01-12 23:40", 0, "2026-01-14 07:00", 0.75, 350, 9.5, 30),
      ("La Spezia", "", 0, "", 0, 285, 0, 0)],
     [("12", "40"), ("", ""), (" 7.5 ", "0"), ("6.5", "12,4"), ("abc", "15"),
      ("3", ""), ("0", "250"), ("99999999999", "1"), ("4", "4"), ("20", "2.5")],
     [1, 0, 1, 1, 2, 1, 0, 0, 1, 1, 6, 1, 1, 0, 1, 1, 1]),
]

FIGURES = ["arrivalWait", "departureWait", "portHours", "aePortPower", "aePortPerDay", "aePortFuel",
           "aePortWork", "boilerHours", "boilerPerDay", "boilerFuel", "sailHours", "distance", "speed",
           "mePower", "mePerDay", "meFuel", "cylinderOil", "aeSeaPower", "aeSeaPerDay", "aeSeaFuel",
           "aeSeaWork"]

UNITS = [("t/sm", 1.0, 1.0), ("kg/km", 1000.0, f32(1.852))]


def parse(t):
    return dt.datetime.strptime(t, FMT) if t else None


def voyage(v):
    name, ship, gen, boiler, ports, cells, kinds = v
    maxp, vmax, sfc, cyl = (f32(x) for x in ship)
    sea_kw, port_kw, reefer_kw, spec, eff, g_pre, g_post = (f32(x) for x in gen)
    b_rate, b_pre, b_post = (f32(x) for x in boiler)
    n = len(ports)
    out = []
    out.append(["ship", name] + [g(x) for x in (maxp, vmax, sfc, cyl)])
    out.append(["gen", name] + [g(x) for x in (sea_kw, port_kw, reefer_kw, spec, eff, g_pre, g_post)])
    out.append(["boiler", name] + [g(x) for x in (b_rate, b_pre, b_post)])
    for i, p in enumerate(ports, 1):
        out.append(["leg", name, str(i), p[0], p[1], g(p[2]), p[3], g(p[4]), g(p[5]), g(p[6]), g(p[7])])
    for i, c in enumerate(cells, 1):
        out.append(["cells", name, str(i), c[0], c[1]])
    out.append(["wp", name] + [str(k) for k in kinds])

    rows = {}
    for i in range(1, n):
        pn, dep, dwait, arr, await_, _, speed, sail = ports[i - 1]
        dwait, await_, speed, sail = f32(dwait), f32(await_), f32(speed), f32(sail)
        d, a = parse(dep), parse(arr)
        if i > 1:
            arrived = parse(ports[i - 2][3])
            port_hours = minutes(arrived, d) / 60
            w_from, w_to = arrived, d
        else:
            port_hours = 0
            w_from = w_to = ZERO
        w_from = run_move(w_from, -b_pre)
        w_to = run_move(w_to, b_post)
        reefers = cell(cells[i - 1][0])
        ac = cell(cells[i - 1][1])
        cooling = reefers * reefer_kw + ac
        ae_sea = (sea_kw + cooling) / eff * spec
        ae_port = (port_kw + cooling) / eff * spec
        power = maxp / vmax ** 3 * speed ** 3
        rows[i] = dict(dep=d, arr=a, w_from=w_from, w_to=w_to, sail=sail,
                       leg_hours=sail + dwait + await_, port_hours=port_hours,
                       distance=f32(ports[i][5]), speed=speed, reefers=reefers, ac=ac,
                       ae_sea=f32(ae_sea), ae_port=f32(ae_port),
                       boiler=b_rate * minutes(w_from, w_to) / 60,
                       me_power=f32(power), me_day=f32(f32(power) * sfc / 1e6 * 24),
                       cyl=power * sail * cyl / 1e6, dwait=dwait, await_=await_)
        r = rows[i]
        out.append(["row", name, str(i), stamp(d), stamp(a), stamp(w_from), stamp(w_to)]
                   + [g(r[k]) for k in ("sail", "leg_hours", "port_hours", "distance", "speed")]
                   + [str(reefers), str(ac)]
                   + [g(r[k]) for k in ("ae_sea", "ae_port", "boiler", "me_power", "me_day", "cyl")])

    totals = [0.0] * 9
    for p in range(1, n + 1):
        r = rows.get(p)
        arr_wait = f32(ports[p - 2][4]) if p > 1 else 0.0
        dep_wait = f32(ports[p - 1][2])
        f = dict.fromkeys(FIGURES, 0.0)
        f["arrivalWait"], f["departureWait"] = arr_wait, dep_wait
        if 1 < p < n:
            hours = g_post + r["port_hours"] + g_pre
            kw = r["reefers"] * reefer_kw + r["ac"] + port_kw
            f.update(portHours=r["port_hours"], aePortPower=kw, aePortPerDay=r["ae_port"] * 24,
                     aePortFuel=hours * r["ae_port"], aePortWork=kw * hours / 1000,
                     boilerHours=minutes(r["w_from"], r["w_to"]) / 60, boilerPerDay=b_rate * 24,
                     boilerFuel=r["boiler"])
        if p < n:
            sea_h = max(r["leg_hours"] - g_post - g_pre, 0.0)
            kw = r["reefers"] * reefer_kw + r["ac"] + sea_kw
            # The leg's hours less half of its own two waits.
            me_fuel = (r["sail"] + (r["dwait"] + r["await_"]) / 2) * r["me_day"] / 24
            f.update(sailHours=r["sail"], distance=r["distance"], speed=r["speed"], mePower=r["me_power"],
                     mePerDay=r["me_day"], meFuel=me_fuel, cylinderOil=r["cyl"], aeSeaPower=kw,
                     aeSeaPerDay=r["ae_sea"] * 24, aeSeaFuel=sea_h * r["ae_sea"], aeSeaWork=kw * sea_h / 1000)
        out.append(["fig", name, str(p)] + [g(f[k]) for k in FIGURES])
        for k, x in enumerate((f["sailHours"], f["portHours"], f["distance"], f["meFuel"], f["cylinderOil"],
                               f["aePortFuel"] + f["aeSeaFuel"], f["aePortWork"] + f["aeSeaWork"],
                               f["boilerHours"], f["boilerFuel"])):
            totals[k] += x
    out.append(["total", name] + [g(x) for x in totals])

    for unit, ff, df in UNITS:
        a_of, b_of = {}, {}
        for j in range(1, n):
            r = rows[j]
            sea_h = max(r["leg_hours"] - g_post - g_pre, 0.0)
            dist = df * r["distance"]
            a_of[j] = sea_h * r["ae_sea"] * ff / dist if dist > 0 else 0.0
            b_of[j] = ((g_post + r["port_hours"] + g_pre) * r["ae_port"] + r["boiler"]) * ff
            out.append(["ab", name, unit, str(j), g(a_of[j]), g(b_of[j])])
        # Walk the trip: waypoint i starts with the rates 7.5 and 8.5.
        rates = [[7.5, 8.5] for _ in kinds]
        rates[0][0] = a_of[1]
        j = 0
        for i, kind in enumerate(kinds, 1):
            if j < n - 1 and kind == 1:
                j += 1
                rates[i - 1][0] = a_of[j]
                if i > 1:
                    rates[i - 1][1] = b_of[j]
        for i, (a, b) in enumerate(rates, 1):
            out.append(["rate", name, unit, str(i), g(a), g(b)])
    return out


def table():
    lines = ["kind;voyage;values"]
    for v in VOYAGES:
        lines += [";".join(r) for r in voyage(v)]
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        with open(sys.argv[2], encoding="utf-8") as f:
            stored = f.read()
        fresh = table()
        if stored != fresh:
            for k, (a, b) in enumerate(zip(stored.splitlines(), fresh.splitlines()), 1):
                if a != b:
                    print("line %d differs:\n  file:  %s\n  fresh: %s" % (k, a, b))
                    break
            else:
                print("the line counts differ")
            return 1
        return 0
    sys.stdout.write(table())
    return 0


if __name__ == "__main__":
    sys.exit(main())
