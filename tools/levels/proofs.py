#!/usr/bin/env python3
"""Writes tests/levels/proofs/N.jsonl for the given levels: the first run the lookahead bot wins,
as one line of `quillfen-sim play --out`, which the level_proof_N tests replay.

  proofs.py 1-100     (a simulator level list)
"""

import json
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
SIM = os.environ.get("QUILLFEN_SIM", str(ROOT / "build-rel/src/app/sim/quillfen-sim"))
PROOFS = ROOT / "tests" / "levels" / "proofs"


def main():
    levels = sys.argv[1]
    with tempfile.NamedTemporaryFile(suffix=".jsonl") as out:
        subprocess.run([SIM, "play", "--assets", str(ROOT / "assets"), "--levels", levels, "--runs", "8", "--bot",
                        "lookahead", "--jobs", "5", "--out", out.name], check=True, stdout=subprocess.DEVNULL)
        proven = set()
        asked = set()
        for line in open(out.name):
            record = json.loads(line)
            asked.add(record["level"])
            if record["won"] and record["level"] not in proven:
                proven.add(record["level"])
                PROOFS.mkdir(parents=True, exist_ok=True)
                (PROOFS / f"{record['level']}.jsonl").write_text(line)
    for level in sorted(asked - proven):
        print(f"level {level}: no lookahead run of 8 won; no proof written")
    print(f"{len(proven)} proofs written")


if __name__ == "__main__":
    main()
