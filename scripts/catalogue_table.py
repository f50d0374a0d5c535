#!/usr/bin/env python3
"""Prints the regions' catalogue (data/tariffs.tsv) as the README's Markdown table: each region's
variant with its counting, its date, its source and how sure that source is."""
import csv
import pathlib
import sys

CATALOGUE = pathlib.Path(__file__).resolve().parent.parent / "data" / "tariffs.tsv"
SURE = {"通知": "price authority", "供电公司": "grid company", "转载": "secondary page",
        "单一转载": "one secondary page only"}


def counting(settings):
    named = dict(part.split("=", 1) for part in settings.split("&"))
    tiers = sum(1 for name in named if name.startswith("price"))
    words = ["by the year" if named.get("by") == "year" else "by the month",
             f"{tiers} tier{'s' if tiers > 1 else ''}"]
    if "shoulder1" in named:
        words.append("peak, flat and valley prices")
    elif "valley1" in named:
        words.append("valley prices")
    if "summerMonths" in named:
        words.append(f"summer limits {named['summerMonths']}")
    if "wetMonths" in named:
        words.append(f"wet-season prices {named['wetMonths']}")
    if "heatMonths" in named:
        words.append(f"heating-season prices {named['heatMonths']}")
    if "untieredMonths" in named:
        words.append(f"no tiers in months {named['untieredMonths']}")
    if "yearStart" in named:
        words.append(f"year from month {named['yearStart']}")
    return ", ".join(words)


def larger(rule):
    """A larger household's rule in words: from how many persons, how many kWh more a month."""
    if not rule:
        return ""
    persons, kWh, *shared = rule.split(":")
    words = f"; {persons}+ persons: {kWh} kWh more in each tier a month"
    return words + (f", or 合表 from {shared[0]}" if shared else "")


def free(kWh):
    """A 低保 or 五保 household's free kWh in words."""
    return f"; 低保/五保: {kWh} kWh free a month" if kWh else ""


def date(row):
    if row["effective"]:
        return f"in force from {row['effective']}"
    return f"source dated {row['source_date']}" if row["source_date"] else "no date stated"


def main():
    with CATALOGUE.open(encoding="utf-8", newline="") as catalogue:
        rows = list(csv.DictReader(catalogue, delimiter="\t", quoting=csv.QUOTE_NONE))
    print("| region | variant | key | tariff | date | source |")
    print("|---|---|---|---|---|---|")
    for row in rows:
        note = f" ({row['note']})" if row["note"] else ""
        print(f"| {row['region']} | {row['variant']}{note} | `{row['key']}` | "
              f"{counting(row['settings'])}{larger(row['larger'])}{free(row['free'])} | {date(row)} | "
              f"[{row['source']}]({row['address']}), {SURE[row['sure']]} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
