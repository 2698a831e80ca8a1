#!/usr/bin/env python3
"""Reads the EXPRESS schemas of the seven IFC releases and describes the classes to generate.

    generate_schemas.py [--schemas DIR] summary
    generate_schemas.py [--schemas DIR] describe RELEASE
    generate_schemas.py [--schemas DIR] codecs
    generate_schemas.py [--schemas DIR] emit [--out DIR]
    generate_schemas.py [--schemas DIR] check [--out DIR]

DIR holds <RELEASE>.exp for every release; by default the shared folder beside the repository.
"""

import argparse
import filecmp
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from schemagen import codecplans, codecs, emit, express, model  # noqa: E402
from schemagen.departures import TABLES  # noqa: E402

RELEASES = ("IFC2X_FINAL", "IFC2X2_PLATFORM", "IFC2X2_FINAL", "IFC2X3", "IFC4", "IFC4X1", "IFC4X2")
# The releases whose classes are generated.
EMITTED = RELEASES
DEFAULT_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ifc", "schemas")
DEFAULT_SCHEMAS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared",
                               "schemas")


def loadReleases(schemaDir, withCodecList=False):
    """Returns release -> Schema, and release -> {enumeration: Codec} (and the codecs in order of
    creation when asked)."""
    schemas = {}
    for release in RELEASES:
        decl = express.parseFile(os.path.join(schemaDir, release + ".exp"))
        if decl.name != release:
            raise express.ExpressError(f"{release}.exp holds SCHEMA {decl.name}")
        schemas[release] = model.build(decl, TABLES[release])
    created, used = codecs.assignCodecs({r: s.codedEnumerations() for r, s in schemas.items()})
    codecplans.checkPlans(used)
    return (schemas, used, created) if withCodecList else (schemas, used)


def generatedFiles(schemaDir):
    """Every generated source: path relative to ifc/schemas -> text."""
    schemas, used, created = loadReleases(schemaDir, withCodecList=True)
    files = emit.emitCodecs(created)
    files.update(emit.emitRequiredAggregates(schemas))
    for release in EMITTED:
        files.update(emit.emitRelease(schemas[release], used[release]))
    return files


def writeFiles(files, outDir):
    """Writes the files and removes generated files of the emitted releases that are no longer produced."""
    for release in EMITTED:
        folder = os.path.join(outDir, release)
        if os.path.isdir(folder):
            for name in os.listdir(folder):
                if f"{release}/{name}" not in files:
                    os.remove(os.path.join(folder, name))
    for path, text in files.items():
        target = os.path.join(outDir, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        old = None
        if os.path.exists(target):
            with open(target, encoding="utf-8", newline="") as f:
                old = f.read()
        if old != text:
            with open(target, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)


def staleFiles(schemaDir, outDir):
    """Regenerates into a temporary folder and lists what differs from outDir: changed, missing and
    left-over generated files."""
    files = generatedFiles(schemaDir)
    with tempfile.TemporaryDirectory() as fresh:
        writeFiles(files, fresh)
        stale = [path for path in sorted(files) if not os.path.exists(os.path.join(outDir, path))
                 or not filecmp.cmp(os.path.join(fresh, path), os.path.join(outDir, path), shallow=False)]
    for release in EMITTED:
        folder = os.path.join(outDir, release)
        if os.path.isdir(folder):
            stale += sorted(f"{release}/{name}" for name in os.listdir(folder) if f"{release}/{name}" not in files)
    return stale


def describeKind(kind):
    if isinstance(kind, model.Ref):
        return {"entity": "ref ", "select": "ref select ", "unit": "ref unit "}[kind.targetKind] + kind.target
    if isinstance(kind, model.Value):
        return kind.type
    if isinstance(kind, model.Enum):
        return "enum " + kind.type
    if isinstance(kind, model.Scalar):
        return kind.base + (f" ({kind.via})" if kind.via else "")
    upper = "?" if kind.upper is None else kind.upper
    return f"{kind.kind.lower()}[{kind.lower}:{upper}] of {describeKind(kind.element)}"


def describe(schema, used):
    lines = []
    for t in schema.selects.values():
        lines.append(f"select {t.name} : {', '.join(t.selects) or '-'} = {', '.join(t.members)}")
    for t in schema.definedTypes.values():
        lines.append(f"type {t.name} : {', '.join(t.selects) or '-'} = {describeKind(t.value)}")
    for name, literals in schema.codedEnumerations().items():
        lines.append(f"enum {name} codec {used[name].name} = {', '.join(literals)}")
    for e in schema.entities.values():
        head = f"entity {e.name} : {e.supertype or '-'}"
        if e.abstract:
            head += " abstract"
        if e.selects:
            head += " selects " + ", ".join(e.selects)
        minimums = schema.orphanMinimums(e.name)
        if minimums:
            head += " orphan " + ", ".join(f"{a}<{n}" for a, n in minimums.items())
        derived = sorted(schema.derivedAttributes(e.name))
        if derived:
            head += " derives " + ", ".join(derived)
        lines.append(head)
        for a in e.attributes:
            flags = f" ({a.flags[0]},{a.flags[1]})" if a.flags else ""
            lines.append(f"    {a.name}: {'OPTIONAL ' if a.optional else ''}{describeKind(a.kind)}{flags}")
    return lines


def summary(schemas, used):
    lines = []
    for release, schema in schemas.items():
        own = sum(1 for c in used[release].values() if c.release == release)
        lines.append(f"{release}: {len(schema.entities)} entities, {len(schema.selects)} selects, "
                     f"{len(schema.definedTypes)} defined types with a class, "
                     f"{len(schema.enumerations)} enumerations ({own} own codecs), "
                     f"{len(schema.registryNames())} registry names")
    return lines


def codecTable(used):
    lines = []
    for release in RELEASES:
        for enumeration, codec in used[release].items():
            lines.append(f"{release} {enumeration} {codec.name}")
    return lines


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--schemas", default=DEFAULT_SCHEMAS, help="folder of the .exp files")
    sub = parser.add_subparsers(dest="command", required=True)
    sub.add_parser("summary")
    sub.add_parser("codecs")
    for name in ("emit", "check"):
        emitParser = sub.add_parser(name)
        emitParser.add_argument("--out", default=DEFAULT_OUT, help="the ifc/schemas folder")
    describeParser = sub.add_parser("describe")
    describeParser.add_argument("release", choices=RELEASES)
    args = parser.parse_args(argv)
    if args.command == "emit":
        writeFiles(generatedFiles(args.schemas), args.out)
        return
    if args.command == "check":
        stale = staleFiles(args.schemas, args.out)
        for path in stale:
            print(f"stale or edited: ifc/schemas/{path}", file=sys.stderr)
        if stale:
            sys.exit("generated sources differ from the schemas: run tools/generate_schemas.py emit")
        return
    schemas, used = loadReleases(args.schemas)
    if args.command == "summary":
        lines = summary(schemas, used)
    elif args.command == "codecs":
        lines = codecTable(used)
    else:
        lines = describe(schemas[args.release], used[args.release])
    print("\n".join(lines))


if __name__ == "__main__":
    main()
