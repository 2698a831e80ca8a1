"""What the enumerations of each release read and write through, written down so that a change of
schema or of codec order cannot move one silently.

A release's plan names the codecs made for the release itself and, per other release, the
enumerations served by that release's codecs; every enumeration it names in neither reads and
writes through IFC4X1's codecs. A run whose codecs differ from a release's plan is refused.
"""

from dataclasses import dataclass, field

BASE_RELEASE = "IFC4X1"


class CodecPlanError(Exception):
    pass


@dataclass
class CodecPlan:
    own: tuple = ()  # names of the codecs made for the release
    borrowed: dict = field(default_factory=dict)  # release -> enumerations served by its codecs
    # The enumerations served by IFC4X1's codecs, when the plan lists them too; otherwise they are
    # every enumeration that the fields above leave.
    base: tuple = None


PLANS = {
    # IFC4's enumerations are IFC4X1's, literal for literal and in order: a codec of IFC4's own would
    # only be a second copy of a table (and a sign that one of the two schemas changed).
    "IFC4": CodecPlan(),
    # Three lists are IFC2X2_PLATFORM's alone (MOMENTORINERTIAUNIT, a member type list with COLLAR, a
    # wall type list with POLYGON); thirteen are IFC2X2_FINAL's, and the rest IFC4X1's.
    "IFC2X2_PLATFORM": CodecPlan(
        own=("IfcDerivedUnitEnum_IFC2X2_PLATFORM", "IfcMemberTypeEnum_IFC2X2_PLATFORM",
             "IfcWallTypeEnum_IFC2X2_PLATFORM"),
        borrowed={"IFC2X2_FINAL": (
            "IfcAheadOrBehind", "IfcBeamTypeEnum", "IfcChangeActionEnum", "IfcColumnTypeEnum",
            "IfcCoveringTypeEnum", "IfcCurrencyEnum", "IfcDoorPanelOperationEnum", "IfcInternalOrExternalEnum",
            "IfcRoleEnum", "IfcRoofTypeEnum", "IfcSequenceEnum", "IfcSlabTypeEnum",
            "IfcTransportElementTypeEnum")}),
}


def checkPlans(used, plans=PLANS):
    """Raises CodecPlanError when the codecs assigned to a release (release -> {enumeration: Codec})
    differ from its plan; releases that `used` does not hold are passed over."""
    problems = []
    for release, plan in plans.items():
        if release not in used:
            continue
        served = {}
        for enumeration, codec in used[release].items():
            served.setdefault(codec.release, []).append(codec.name if codec.release == release else enumeration)
        expected = {release: plan.own, **plan.borrowed}
        if plan.base is not None:
            expected[BASE_RELEASE] = plan.base
        for owner in sorted(set(served) | set(expected)):
            if owner == BASE_RELEASE and plan.base is None:
                continue
            got, want = set(served.get(owner, ())), set(expected.get(owner, ()))
            if got != want:
                what = "own codecs" if owner == release else f"enumerations served by {owner}'s codecs"
                detail = [f"unexpected {', '.join(sorted(got - want))}" if got - want else "",
                          f"missing {', '.join(sorted(want - got))}" if want - got else ""]
                problems.append(f"{release} {what}: {'; '.join(d for d in detail if d)}")
    if problems:
        raise CodecPlanError("\n".join(problems))
