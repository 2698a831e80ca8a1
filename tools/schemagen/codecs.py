"""Names of the enumeration codecs, which IfcParser and IfcWriter share across all releases.

IFC4X1's enumerations own the plain names. An enumeration of another release uses the codec of
the first of IFC4X1 and IFC2X2_FINAL whose literal list, in order, is identical; otherwise its
release gets a codec of its own, named plainly when no other codec has the name yet and with the
release's suffix when one has.
"""

SHARING_RELEASES = ("IFC4X1", "IFC2X2_FINAL")
RELEASE_ORDER = ("IFC4X1", "IFC2X2_FINAL", "IFC2X3", "IFC4", "IFC4X2", "IFC2X2_PLATFORM",
                 "IFC2X_FINAL")


class Codec:
    def __init__(self, name, enumeration, literals, release):
        self.name = name  # the E of IfcParser::readE, IfcParser::parseE, IfcWriter::writeE
        self.enumeration = enumeration  # the schema name, used in the messages
        self.literals = literals
        self.release = release  # the release whose enumeration the codec was made for


def assignCodecs(enumerations):
    """Given release -> {enumeration: literals}, returns the codecs in order of creation and
    release -> {enumeration: Codec}."""
    codecs, byName, used = [], {}, {}
    for release in RELEASE_ORDER:
        used[release] = {}
        for enumeration, literals in enumerations[release].items():
            codec = _shared(enumeration, literals, used)
            if codec is None:
                name = enumeration if enumeration not in byName else f"{enumeration}_{release}"
                codec = Codec(name, enumeration, list(literals), release)
                codecs.append(codec)
                byName[name] = codec
            used[release][enumeration] = codec
    return codecs, used


def _shared(enumeration, literals, used):
    for release in SHARING_RELEASES:
        codec = used.get(release, {}).get(enumeration)
        if codec is not None and codec.literals == list(literals):
            return codec
    return None
