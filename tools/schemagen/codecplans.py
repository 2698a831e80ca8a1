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
    # The lists of IFC2x that neither IFC4X1 nor IFC2X2_FINAL holds literal for literal have codecs of
    # their own, with the release's suffix where a codec of another release has the name already.
    "IFC2X_FINAL": CodecPlan(
        own=(
            "IfcActuatorFailPositionEnum", "IfcActuatorTypeEnum_IFC2X_FINAL", "IfcAggregatorEnum",
            "IfcAirFlowTypeEnum", "IfcAirTerminalBoxEnum", "IfcAirTerminalCoreTypeEnum",
            "IfcAirTerminalFaceTypeEnum", "IfcAirTerminalFinishTypeEnum", "IfcAirTerminalMountingTypeEnum",
            "IfcApprovalStatusEnum", "IfcBenchmarkEnum_IFC2X_FINAL", "IfcBoilerTypeEnum_IFC2X_FINAL",
            "IfcBuiltInTypeEnum", "IfcChangeOrderStatusEnum", "IfcChillerTypeEnum_IFC2X_FINAL",
            "IfcCoilFlowArrangementEnum", "IfcCoilTypeEnum_IFC2X_FINAL", "IfcCompressorTypeEnum_IFC2X_FINAL",
            "IfcConstraintIntentEnum", "IfcCoolingTowerTypeEnum_IFC2X_FINAL", "IfcCostModifierBasisEnum",
            "IfcCostOperatorEnum", "IfcCostUseEnum", "IfcCoveringTypeEnum_IFC2X_FINAL",
            "IfcDamperSizingMethodEnum", "IfcDamperTypeEnum_IFC2X_FINAL", "IfcDerivedUnitEnum_IFC2X_FINAL",
            "IfcDiscreteElementTypeEnum", "IfcDistributionFlowElementTypeEnum",
            "IfcDocumentConfidentialityEnum_IFC2X_FINAL", "IfcElectricalApplianceTypeEnum",
            "IfcEnergySourceEnum", "IfcFanArrangementEnum", "IfcFanDischargeTypeEnum",
            "IfcFanDriveArrangementEnum", "IfcFanMountingTypeEnum", "IfcFanPressureClassEnum",
            "IfcFanRotationEnum", "IfcFanWheelTypeEnum", "IfcFlowDirectionEnum_IFC2X_FINAL",
            "IfcFlowFittingTypeEnum", "IfcFlowSegmentTypeEnum", "IfcHeatExchangerArrangementEnum",
            "IfcHeatExchangerTypeEnum_IFC2X_FINAL", "IfcHydronicHeaterTypeEnum",
            "IfcInventoryTypeEnum_IFC2X_FINAL", "IfcJointEnum", "IfcLossOrGainEnum", "IfcMaintenanceTypeEnum",
            "IfcMetricDataEnum", "IfcMoterConnectionTypeEnum", "IfcMotorHousingEnum", "IfcMotorWindingEnum",
            "IfcMultiplierOrDivider", "IfcObjectiveEnum_IFC2X_FINAL", "IfcOccupantTypeEnum_IFC2X_FINAL",
            "IfcOutletTypeEnum_IFC2X_FINAL", "IfcPortConnectionTypeEnum", "IfcPrimaryFittingEnum",
            "IfcPriorityEnum", "IfcPumpBaseTypeEnum", "IfcPumpTypeEnum_IFC2X_FINAL",
            "IfcPurchaseOrderStatusEnum", "IfcQuantityRoundOffBasisEnum", "IfcRequirementOrCriteriaEnum",
            "IfcRiskTypeEnum", "IfcSanitaryTerminalTypeEnum_IFC2X_FINAL", "IfcSensorTypeEnum_IFC2X_FINAL",
            "IfcSurfaceSideEnum", "IfcTaskMilestoneEnum", "IfcTaskStatusEnum",
            "IfcThermalLoadTypeEnum_IFC2X_FINAL", "IfcValveEnum", "IfcWorkControlTypeEnum_IFC2X_FINAL",
            "IfcWorkOrderRiskTypeEnum", "IfcWorkOrderStatusEnum",
        ),
        borrowed={"IFC2X2_FINAL": (
            "IfcAheadOrBehind", "IfcChangeActionEnum", "IfcCurrencyEnum", "IfcDoorPanelOperationEnum",
            "IfcElectricCurrentEnum", "IfcInternalOrExternalEnum", "IfcResourceConsumptionEnum", "IfcRoleEnum",
            "IfcRoofTypeEnum", "IfcSequenceEnum", "IfcSlabTypeEnum", "IfcTransportElementTypeEnum",
        )},
        base=(
            "IfcAddressTypeEnum", "IfcBooleanOperator", "IfcConnectionTypeEnum", "IfcConstraintEnum",
            "IfcDirectionSenseEnum", "IfcDocumentStatusEnum", "IfcDoorPanelPositionEnum",
            "IfcDoorStyleConstructionEnum", "IfcDoorStyleOperationEnum", "IfcElementCompositionEnum",
            "IfcLayerSetDirectionEnum", "IfcObjectTypeEnum", "IfcPermeableCoveringOperationEnum",
            "IfcPhysicalOrVirtualEnum", "IfcProfileTypeEnum", "IfcRailingTypeEnum", "IfcRampTypeEnum",
            "IfcSIPrefix", "IfcSIUnitName", "IfcStairTypeEnum", "IfcStateEnum", "IfcTransitionCode",
            "IfcTrimmingPreference", "IfcUnitEnum", "IfcWindowPanelOperationEnum", "IfcWindowPanelPositionEnum",
            "IfcWindowStyleConstructionEnum", "IfcWindowStyleOperationEnum",
        ),
    ),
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
