#!/usr/bin/env bash
# Fails when a tracked C++ file is not formatted as .clang-format says, or a scene or template file
# is not in the JSON layout tools/format_json.py writes.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "Formatting: every C++ file matches .clang-format"
git ls-files -z 'assets/templates/*.json' 'assets/scenes/Quillfen_*.json' | xargs -0 python3 tools/format_json.py --check
echo "Formatting: every scene and template file is in the repository's JSON layout"
