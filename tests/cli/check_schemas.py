"""Checks the tables of a content folder against the schemas lantern-lint --schema wrote,
with an independent JSON Schema validator (Debian's python3-jsonschema).

    check_schemas.py SCHEMA_DIR CONTENT_DIR [--expect-invalid FILE:WHAT ...]

Every table of CONTENT_DIR must be valid, except those named after --expect-invalid,
which must be refused with a message containing WHAT.
"""
import json
import pathlib
import sys

import jsonschema


def main():
    schemas, content = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    expected = {}
    for item in sys.argv[4:] if len(sys.argv) > 3 and sys.argv[3] == "--expect-invalid" else []:
        file, what = item.split(":", 1)
        expected[file] = what
    failures = 0
    for schema_file in sorted(schemas.glob("*.schema.json")):
        schema = json.loads(schema_file.read_text(encoding="utf-8"))
        jsonschema.Draft7Validator.check_schema(schema)
        table = content / schema["title"]
        if not table.exists():
            continue
        document = json.loads(table.read_text(encoding="utf-8-sig"))
        errors = list(jsonschema.Draft7Validator(schema).iter_errors(document))
        messages = [f"{'/'.join(map(str, e.absolute_path))}: {e.message}" for e in errors]
        want = expected.pop(schema["title"], None)
        if want is None and messages:
            failures += 1
            print(f"{table}: refused by {schema_file.name}:", *messages[:5], sep="\n  ")
        elif want is not None and not any(want in m for m in messages):
            failures += 1
            print(f"{table}: expected a refusal naming {want!r}, got {messages[:5]}")
        else:
            print(f"{table}: {'refused as expected' if want else 'valid'}")
    for file in expected:
        failures += 1
        print(f"{file}: no schema checked it")
    print("schemas: " + ("ok" if failures == 0 else f"{failures} failure(s)"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
