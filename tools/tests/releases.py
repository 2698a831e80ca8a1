"""What the tests of the generated releases share: the published schemas beside the repository, read once for
every test that needs them, and the test case of one release."""
import functools
import os
import unittest

import generate_schemas
from schemagen import express

SCHEMAS = os.path.join(os.path.dirname(__file__), "..", "..", "..", "shared", "schemas")

# Skips a test (or a test case) where the shared schemas are not at hand.
needsSchemas = unittest.skipUnless(os.path.isdir(SCHEMAS), "the shared schemas are not beside the repository")


@functools.lru_cache(maxsize=None)
def loadReleases():
    """release -> Schema and release -> {enumeration: Codec}, as generate_schemas.loadReleases gives them. Every
    test gets the same objects: a test that changes what it got changes a copy."""
    return generate_schemas.loadReleases(SCHEMAS)


def declaration(release):
    """The release's schema as parsed, before the generator builds its classes."""
    return express.parseFile(os.path.join(SCHEMAS, release + ".exp"))


@needsSchemas
class ReleaseTest(unittest.TestCase):
    """A test of the release named by RELEASE as generated: self.release is its schema, self.schemas and self.used
    those of every release and the codecs their enumerations use."""
    RELEASE = None

    @classmethod
    def setUpClass(cls):
        cls.schemas, cls.used = loadReleases()
        cls.release = cls.schemas[cls.RELEASE]

    def attribute(self, entity, name):
        """The entity's attribute of that name, its own or inherited."""
        return next(a for a in self.release.allAttributes(entity) if a.name == name)

    def derivedRedeclarations(self):
        """entity -> the attributes it redeclares as derived, sorted: those its classes write "*"."""
        return {name: sorted(entity.derived) for name, entity in self.release.entities.items() if entity.derived}
