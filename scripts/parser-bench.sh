#!/usr/bin/env bash
# Measures the syntax tree of one large PHP file (a class of one-line methods) at 1, 2, 4, 8 and
# 16 MB: seconds per MB and peak memory per source byte, each size in a process of its own, and
# prints one table with the goals (seconds per MB within 1.5 times of the 1 MB figure, under 100
# bytes per source byte). Never fails on a missed goal: it reports.
#
#   scripts/parser-bench.sh [build folder] [sizes in MB...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
sizes=${*:-1 2 4 8 16}
cmake --build "$build" -j"${TOLVI_JOBS:-6}" --target tolvi-parserbench >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvi-parserbench.XXXXXXXX")
trap 'rm -rf "$work"' EXIT
python3 - "$build/tools/tolvi-parserbench" "$work" $sizes <<'PY'
import os, subprocess, sys

tool, work, sizes = sys.argv[1], sys.argv[2], [int(s) for s in sys.argv[3:]]

def write(path, megabytes):
    target = megabytes * 1000 * 1000
    head = ("<?php\n\nnamespace App\\Entity;\n\nuse Doctrine\\ORM\\Mapping as ORM;\n\n"
            "/**\n * @ORM\\Entity\n */\nclass Big\n{\n"
            "    /** @ORM\\Id @ORM\\Column(type=\"integer\") */\n    private $id;\n\n")
    parts, size, i = [head], len(head), 0
    while size < target - 2:
        line = "    public function method%d($a) { return $this->id + $a * %d; }\n" % (i, i)
        parts.append(line)
        size += len(line)
        i += 1
    parts.append("}\n")
    with open(path, "w") as f:
        f.write("".join(parts))

rows = []
for mb in sizes:
    path = os.path.join(work, "big-%d.php" % mb)
    write(path, mb)
    out = subprocess.run([tool, path], check=True, capture_output=True, text=True).stdout
    values = dict(item.split("=") for item in out.split())
    os.remove(path)
    n = int(values["bytes"])
    tree = float(values["tree_s"])
    xml = float(values["xml_s"])
    grown = (int(values["peak_tree_kb"]) - int(values["peak_before_kb"])) * 1024
    rows.append((mb, n, tree, xml, grown / n, int(values["peak_xml_kb"]) * 1024 / n))

first = rows[0][2] / rows[0][0]
print("load average: %.2f %.2f %.2f" % os.getloadavg())
print("%6s %12s %9s %9s %10s %10s %14s %14s" % ("MB", "bytes", "tree s", "xml s", "tree s/MB",
      "x first", "tree B/byte", "peak B/byte"))
for mb, n, tree, xml, grown, peak in rows:
    print("%6d %12d %9.3f %9.3f %10.3f %10.2f %14.1f %14.1f" % (mb, n, tree, xml, tree / mb,
          (tree / mb) / first, grown, peak))
worst = max((tree / mb) / first for mb, _, tree, _, _, _ in rows)
most = max(grown for _, _, _, _, grown, _ in rows)
print("goal: tree s/MB within 1.5x of the first size: %s (worst %.2fx)" %
      ("met" if worst <= 1.5 else "MISSED", worst))
print("goal: tree under 100 bytes per source byte: %s (most %.1f)" %
      ("met" if most < 100 else "MISSED", most))
PY
