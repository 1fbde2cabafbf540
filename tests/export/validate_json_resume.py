"""Validates JSON Resume files against a schema with format checking on.

validate_json_resume.py SCHEMA FILE...: prints nothing and exits 0 when every file is valid;
else names each failure on standard error and exits 1. It first makes sure that the
validator really checks formats (a résumé with an e-mail address without "@" must fail),
since without that a file with a malformed address or link would pass unseen.
"""
import json
import sys

import jsonschema


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    cls = jsonschema.validators.validator_for(schema)
    cls.check_schema(schema)
    validator = cls(schema, format_checker=jsonschema.FormatChecker())
    if validator.is_valid({"basics": {"email": "sem-arroba"}}):
        sys.exit("the validator does not check formats")
    failed = False
    for path in sys.argv[2:]:
        with open(path, encoding="utf-8") as f:
            document = json.load(f)
        for error in validator.iter_errors(document):
            failed = True
            where = "/".join(str(p) for p in error.absolute_path)
            print(f"{path}: {where}: {error.message}", file=sys.stderr)
    sys.exit(1 if failed else 0)


main()
