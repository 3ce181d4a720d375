#!/usr/bin/env python3
"""Fails a test run in which a test did not run: skipped, disabled or not run at all.

Usage: scripts/check-skips.py RESULTS.xml... [--allowed FILE]

RESULTS.xml are ctest's JUnit results (ctest --output-junit). A skip passes only when its
reason, the text GoogleTest prints under "Skipped", is a line of FILE (tests/allowed-skips.txt
by default; blank lines and lines starting with # are ignored). ctest itself counts a skip as
a pass, so without this a test that never runs on the build machine keeps the run green.
"""
import argparse
import os
import sys
import xml.etree.ElementTree as ET


def allowed_reasons(path):
    with open(path, encoding="utf-8") as f:
        return {line.strip() for line in f if line.strip() and not line.lstrip().startswith("#")}


def skip_reason(case):
    """The reason a test that did not run gives, or the one ctest gives for it."""
    out = case.findtext("system-out") or ""
    lines = out.splitlines()
    # GoogleTest: "file:line: Skipped", then the message given to GTEST_SKIP().
    for i, line in enumerate(lines):
        if line.endswith(": Skipped"):
            return lines[i + 1].strip() if i + 1 < len(lines) and lines[i + 1].strip() else "(no reason given)"
    skipped = case.find("skipped")
    if skipped is not None and skipped.get("message"):
        return skipped.get("message")
    return out.strip() or case.get("status", "")


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Fails on a test that did not run.")
    parser.add_argument("results", nargs="+")
    parser.add_argument("--allowed", default=os.path.join(here, "..", "tests", "allowed-skips.txt"))
    args = parser.parse_args(argv)
    allowed = allowed_reasons(args.allowed)

    bad = []
    total = 0
    for path in args.results:
        try:
            root = ET.parse(path).getroot()
        except (OSError, ET.ParseError) as e:
            print(f"check-skips: cannot read {path}: {e}", file=sys.stderr)
            return 2
        for case in root.iter("testcase"):
            total += 1
            if case.get("status") not in ("notrun", "disabled"):
                continue
            reason = skip_reason(case)
            if reason not in allowed:
                bad.append((case.get("name"), reason))
    if total == 0:
        print(f"check-skips: no test results in {' '.join(args.results)}", file=sys.stderr)
        return 2
    for name, reason in bad:
        print(f"check-skips: {name} did not run: {reason}", file=sys.stderr)
    if bad:
        print(f"check-skips: {len(bad)} of {total} tests did not run; the reasons a test may skip "
              f"are the lines of {os.path.relpath(args.allowed)}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
