"""Reader for the subset of EXPRESS (ISO 10303-11) that the IFC long-form schemas use.

Only the declarations that shape the generated classes are kept: defined types, enumerations,
selects and entities with their explicit attributes and their DERIVE redeclarations. Functions,
rules, constants, WHERE rules, UNIQUE clauses and INVERSE attributes are read past.
"""

import re
from dataclasses import dataclass, field
from typing import Optional, Union


class ExpressError(Exception):
    pass


@dataclass(frozen=True)
class Simple:
    name: str  # REAL, INTEGER, NUMBER, STRING, BOOLEAN, LOGICAL or BINARY


@dataclass(frozen=True)
class Named:
    name: str


@dataclass(frozen=True)
class Aggregate:
    kind: str  # LIST, SET, BAG or ARRAY
    lower: Optional[int]  # None when the schema gives no bounds
    upper: Optional[int]  # None for "?" or no bounds
    element: "DeclaredType"
    unique: bool = False
    optionalElements: bool = False


DeclaredType = Union[Simple, Named, Aggregate]


@dataclass
class Enumeration:
    literals: list


@dataclass
class Select:
    members: list


@dataclass
class TypeDecl:
    name: str
    underlying: Union[DeclaredType, Enumeration, Select]


@dataclass
class Attribute:
    name: str
    type: DeclaredType
    optional: bool


@dataclass
class EntityDecl:
    name: str
    supertype: Optional[str]
    abstract: bool
    attributes: list = field(default_factory=list)
    # (entity that declares the attribute, attribute name) for every "SELF\E.a : ... := ..." in DERIVE
    derived: list = field(default_factory=list)


@dataclass
class SchemaDecl:
    name: str
    types: dict  # name -> TypeDecl, in file order
    entities: dict  # name -> EntityDecl, in file order


SIMPLE_TYPES = {"REAL", "INTEGER", "NUMBER", "STRING", "BOOLEAN", "LOGICAL", "BINARY"}
AGGREGATES = {"LIST", "SET", "BAG", "ARRAY"}
ENTITY_SECTIONS = {"DERIVE", "INVERSE", "UNIQUE", "WHERE", "END_ENTITY"}
SKIPPED_BLOCKS = {"FUNCTION": "END_FUNCTION", "RULE": "END_RULE", "PROCEDURE": "END_PROCEDURE",
                  "CONSTANT": "END_CONSTANT"}

_TOKEN = re.compile(r"""
    (?P<space>\s+)
  | (?P<remark>--[^\n]*)
  | (?P<string>'(?:[^']|'')*')
  | (?P<number>\d+(?:\.\d*)?(?:[eE][+-]?\d+)?)
  | (?P<word>[A-Za-z_][A-Za-z0-9_]*)
  | (?P<assign>:=)
  | (?P<sign>.)
""", re.VERBOSE | re.DOTALL)


@dataclass(frozen=True)
class Token:
    kind: str  # word, number, string, sign, end
    text: str
    line: int

    @property
    def upper(self):
        return self.text.upper() if self.kind == "word" else self.text


def tokenize(text):
    tokens = []
    pos, line = 0, 1
    while pos < len(text):
        if text.startswith("(*", pos):
            end = _commentEnd(text, pos, line)
            line += text.count("\n", pos, end)
            pos = end
            continue
        match = _TOKEN.match(text, pos)
        kind = match.lastgroup
        if kind not in ("space", "remark"):
            tokens.append(Token("sign" if kind == "assign" else kind, match.group(), line))
        line += match.group().count("\n")
        pos = match.end()
    tokens.append(Token("end", "", line))
    return tokens


def _commentEnd(text, pos, line):
    # EXPRESS remarks nest.
    depth, i = 0, pos
    while i < len(text):
        if text.startswith("(*", i):
            depth, i = depth + 1, i + 2
        elif text.startswith("*)", i):
            depth, i = depth - 1, i + 2
            if depth == 0:
                return i
        else:
            i += 1
    raise ExpressError(f"line {line}: remark not closed")


class _Parser:
    def __init__(self, text):
        self.tokens = tokenize(text)
        self.pos = 0

    def peek(self, offset=0):
        return self.tokens[min(self.pos + offset, len(self.tokens) - 1)]

    def next(self):
        token = self.peek()
        if token.kind == "end":
            raise ExpressError(f"line {token.line}: unexpected end of schema")
        self.pos += 1
        return token

    def fail(self, message, token=None):
        token = token or self.peek()
        raise ExpressError(f"line {token.line}: {message}, found '{token.text}'")

    def expect(self, text):
        token = self.next()
        if token.upper != text:
            self.fail(f"expected '{text}'", token)
        return token

    def accept(self, text):
        if self.peek().upper == text:
            self.pos += 1
            return True
        return False

    def name(self):
        token = self.next()
        if token.kind != "word":
            self.fail("expected a name", token)
        return token.text

    def skipBalanced(self):
        """Skips a bracketed group whose opening bracket is the next token."""
        opening = self.next().text
        closing = {"(": ")", "[": "]"}[opening]
        depth = 1
        while depth:
            text = self.next().text
            if text == opening:
                depth += 1
            elif text == closing:
                depth -= 1

    def skipStatement(self):
        """Skips an expression up to and including the ";" that ends it."""
        while True:
            token = self.peek()
            if token.text in ("(", "["):
                self.skipBalanced()
            elif self.next().text == ";":
                return

    def skipUntil(self, words):
        while self.peek().upper not in words:
            self.next()

    # --- schema ---

    def schema(self):
        self.expect("SCHEMA")
        name = self.name()
        self.expect(";")
        types, entities = {}, {}
        while not self.accept("END_SCHEMA"):
            word = self.peek().upper
            if word == "TYPE":
                decl = self.typeDecl()
                types[decl.name] = decl
            elif word == "ENTITY":
                decl = self.entityDecl()
                entities[decl.name] = decl
            elif word in SKIPPED_BLOCKS:
                self.skipBlock(word)
            else:
                self.fail("expected a declaration")
        return SchemaDecl(name, types, entities)

    def skipBlock(self, word):
        end, depth = SKIPPED_BLOCKS[word], 0
        while True:
            token = self.next().upper
            if token == word:
                depth += 1
            elif token == end:
                depth -= 1
                if depth == 0:
                    self.expect(";")
                    return

    # --- TYPE ---

    def typeDecl(self):
        self.expect("TYPE")
        name = self.name()
        self.expect("=")
        word = self.peek().upper
        if word == "ENUMERATION":
            self.next()
            self.expect("OF")
            underlying = Enumeration(self.nameList())
        elif word == "SELECT":
            self.next()
            underlying = Select(self.nameList())
        else:
            underlying = self.declaredType()
        self.expect(";")
        self.skipUntil({"END_TYPE"})
        self.next()
        self.expect(";")
        return TypeDecl(name, underlying)

    def nameList(self):
        self.expect("(")
        names = [self.name()]
        while self.accept(","):
            names.append(self.name())
        self.expect(")")
        return names

    def declaredType(self):
        token = self.next()
        word = token.upper
        if word in AGGREGATES:
            lower = upper = None
            if self.peek().text == "[":
                lower, upper = self.bounds()
            self.expect("OF")
            optional = self.accept("OPTIONAL")
            unique = self.accept("UNIQUE")
            return Aggregate(word, lower, upper, self.declaredType(), unique, optional)
        if word in SIMPLE_TYPES:
            if self.peek().text == "(":  # width or precision
                self.skipBalanced()
            self.accept("FIXED")
            return Simple(word)
        if token.kind != "word":
            self.fail("expected a type", token)
        return Named(token.text)

    def bounds(self):
        self.expect("[")
        lower = self.bound()
        self.expect(":")
        upper = self.bound()
        self.expect("]")
        if lower is None:
            self.fail("lower bound '?'")
        return lower, upper

    def bound(self):
        token = self.next()
        if token.text == "?":
            return None
        if token.kind != "number" or not token.text.isdigit():
            self.fail("expected a literal bound", token)
        return int(token.text)

    # --- ENTITY ---

    def entityDecl(self):
        self.expect("ENTITY")
        name = self.name()
        abstract, supertypes = False, []
        while not self.accept(";"):
            word = self.next().upper
            if word == "ABSTRACT":
                abstract = True
            elif word == "SUPERTYPE":
                if self.accept("OF"):
                    self.skipBalanced()
            elif word == "SUBTYPE":
                self.expect("OF")
                supertypes = self.nameList()
            else:
                self.fail("unexpected word in entity header", self.peek(-1))
        if len(supertypes) > 1:
            self.fail(f"{name} has several supertypes")
        entity = EntityDecl(name, supertypes[0] if supertypes else None, abstract)
        while self.peek().upper not in ENTITY_SECTIONS:
            entity.attributes.extend(self.explicitAttributes())
        if self.accept("DERIVE"):
            while self.peek().upper not in ENTITY_SECTIONS:
                redeclared = self.derivedAttribute()
                if redeclared:
                    entity.derived.append(redeclared)
        self.skipUntil({"END_ENTITY"})
        self.next()
        self.expect(";")
        return entity

    def explicitAttributes(self):
        if self.peek().upper == "SELF":
            self.fail("explicit redeclaration is not supported")
        names = [self.name()]
        while self.accept(","):
            names.append(self.name())
        self.expect(":")
        optional = self.accept("OPTIONAL")
        declared = self.declaredType()
        self.expect(";")
        return [Attribute(n, declared, optional) for n in names]

    def derivedAttribute(self):
        redeclared = None
        if self.accept("SELF"):
            self.expect("\\")
            owner = self.name()
            self.expect(".")
            redeclared = (owner, self.name())
        else:
            self.name()
        self.expect(":")
        self.skipStatement()
        return redeclared


def parse(text):
    """Parses the text of one EXPRESS schema into a SchemaDecl."""
    return _Parser(text).schema()


def parseFile(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return parse(f.read())
