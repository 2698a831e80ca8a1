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
    "IFC2X2_FINAL": CodecPlan(
        own=(
            # Lists that IFC4X1 has no enumeration of the same name for: named plainly.
            "IfcAheadOrBehind", "IfcCurrencyEnum", "IfcDimensionExtentUsage", "IfcElectricCurrentEnum",
            "IfcElectricDistributionPointFunctionEnum", "IfcElectricHeaterTypeEnum", "IfcEnergySequenceEnum",
            "IfcEnvironmentalImpactCategoryEnum", "IfcGasTerminalTypeEnum", "IfcProjectOrderRecordTypeEnum",
            "IfcPropertySourceEnum", "IfcResourceConsumptionEnum", "IfcRibPlateDirectionEnum",
            "IfcServiceLifeFactorTypeEnum", "IfcServiceLifeTypeEnum", "IfcSoundScaleEnum",
            "IfcStructuralCurveTypeEnum", "IfcStructuralSurfaceTypeEnum", "IfcSurfaceTextureEnum",
            "IfcThermalLoadSourceEnum", "IfcThermalLoadTypeEnum", "IfcTimeSeriesScheduleTypeEnum",
            "IfcWorkControlTypeEnum",
            # Lists that differ from IFC4X1's enumeration of the same name: named with the release.
            "IfcAirTerminalTypeEnum_IFC2X2_FINAL", "IfcBeamTypeEnum_IFC2X2_FINAL",
            "IfcBenchmarkEnum_IFC2X2_FINAL", "IfcCableSegmentTypeEnum_IFC2X2_FINAL",
            "IfcChangeActionEnum_IFC2X2_FINAL", "IfcCoilTypeEnum_IFC2X2_FINAL",
            "IfcColumnTypeEnum_IFC2X2_FINAL", "IfcCondenserTypeEnum_IFC2X2_FINAL",
            "IfcControllerTypeEnum_IFC2X2_FINAL", "IfcCoveringTypeEnum_IFC2X2_FINAL",
            "IfcDamperTypeEnum_IFC2X2_FINAL", "IfcDerivedUnitEnum_IFC2X2_FINAL",
            "IfcDoorPanelOperationEnum_IFC2X2_FINAL", "IfcElectricApplianceTypeEnum_IFC2X2_FINAL",
            "IfcElectricGeneratorTypeEnum_IFC2X2_FINAL", "IfcEvaporatorTypeEnum_IFC2X2_FINAL",
            "IfcFilterTypeEnum_IFC2X2_FINAL", "IfcFlowMeterTypeEnum_IFC2X2_FINAL",
            "IfcFootingTypeEnum_IFC2X2_FINAL", "IfcInternalOrExternalEnum_IFC2X2_FINAL",
            "IfcJunctionBoxTypeEnum_IFC2X2_FINAL", "IfcLampTypeEnum_IFC2X2_FINAL",
            "IfcLightFixtureTypeEnum_IFC2X2_FINAL", "IfcLoadGroupTypeEnum_IFC2X2_FINAL",
            "IfcLogicalOperatorEnum_IFC2X2_FINAL", "IfcMemberTypeEnum_IFC2X2_FINAL",
            "IfcObjectiveEnum_IFC2X2_FINAL", "IfcOutletTypeEnum_IFC2X2_FINAL", "IfcPileTypeEnum_IFC2X2_FINAL",
            "IfcPipeSegmentTypeEnum_IFC2X2_FINAL", "IfcPlateTypeEnum_IFC2X2_FINAL",
            "IfcProtectiveDeviceTypeEnum_IFC2X2_FINAL", "IfcPumpTypeEnum_IFC2X2_FINAL",
            "IfcReinforcingBarRoleEnum_IFC2X2_FINAL", "IfcRoleEnum_IFC2X2_FINAL",
            "IfcRoofTypeEnum_IFC2X2_FINAL", "IfcSensorTypeEnum_IFC2X2_FINAL", "IfcSequenceEnum_IFC2X2_FINAL",
            "IfcSlabTypeEnum_IFC2X2_FINAL", "IfcSpaceHeaterTypeEnum_IFC2X2_FINAL",
            "IfcSwitchingDeviceTypeEnum_IFC2X2_FINAL", "IfcTankTypeEnum_IFC2X2_FINAL",
            "IfcTendonTypeEnum_IFC2X2_FINAL", "IfcTransformerTypeEnum_IFC2X2_FINAL",
            "IfcTransportElementTypeEnum_IFC2X2_FINAL", "IfcUnitaryEquipmentTypeEnum_IFC2X2_FINAL",
            "IfcWallTypeEnum_IFC2X2_FINAL", "IfcWasteTerminalTypeEnum_IFC2X2_FINAL",
        ),
        # The other 89 enumerations are IFC4X1's, literal for literal and in order, and so is IfcNullStyle's
        # one literal.
        base=(
            "IfcActionSourceTypeEnum", "IfcActionTypeEnum", "IfcActuatorTypeEnum", "IfcAddressTypeEnum",
            "IfcAirTerminalBoxTypeEnum", "IfcAirToAirHeatRecoveryTypeEnum", "IfcAlarmTypeEnum",
            "IfcAnalysisModelTypeEnum", "IfcAnalysisTheoryTypeEnum", "IfcArithmeticOperatorEnum",
            "IfcAssemblyPlaceEnum", "IfcBSplineCurveForm", "IfcBoilerTypeEnum", "IfcBooleanOperator",
            "IfcCableCarrierFittingTypeEnum", "IfcCableCarrierSegmentTypeEnum", "IfcChillerTypeEnum",
            "IfcCompressorTypeEnum", "IfcConnectionTypeEnum", "IfcConstraintEnum", "IfcCooledBeamTypeEnum",
            "IfcCoolingTowerTypeEnum", "IfcCostScheduleTypeEnum", "IfcDataOriginEnum", "IfcDirectionSenseEnum",
            "IfcDistributionChamberElementTypeEnum", "IfcDocumentConfidentialityEnum", "IfcDocumentStatusEnum",
            "IfcDoorPanelPositionEnum", "IfcDoorStyleConstructionEnum", "IfcDoorStyleOperationEnum",
            "IfcDuctFittingTypeEnum", "IfcDuctSegmentTypeEnum", "IfcDuctSilencerTypeEnum",
            "IfcElectricFlowStorageDeviceTypeEnum", "IfcElectricMotorTypeEnum",
            "IfcElectricTimeControlTypeEnum", "IfcElementAssemblyTypeEnum", "IfcElementCompositionEnum",
            "IfcEvaporativeCoolerTypeEnum", "IfcFanTypeEnum", "IfcFireSuppressionTerminalTypeEnum",
            "IfcFlowDirectionEnum", "IfcFlowInstrumentTypeEnum", "IfcGeometricProjectionEnum",
            "IfcGlobalOrLocalEnum", "IfcHeatExchangerTypeEnum", "IfcHumidifierTypeEnum", "IfcInventoryTypeEnum",
            "IfcLayerSetDirectionEnum", "IfcLightDistributionCurveEnum", "IfcLightEmissionSourceEnum",
            "IfcMotorConnectionTypeEnum", "IfcObjectTypeEnum", "IfcOccupantTypeEnum",
            "IfcPermeableCoveringOperationEnum", "IfcPhysicalOrVirtualEnum", "IfcPileConstructionEnum",
            "IfcPipeFittingTypeEnum", "IfcProcedureTypeEnum", "IfcProfileTypeEnum", "IfcProjectOrderTypeEnum",
            "IfcProjectedOrTrueLengthEnum", "IfcRailingTypeEnum", "IfcRampFlightTypeEnum", "IfcRampTypeEnum",
            "IfcReflectanceMethodEnum", "IfcReinforcingBarSurfaceEnum", "IfcSIPrefix", "IfcSIUnitName",
            "IfcSanitaryTerminalTypeEnum", "IfcSectionTypeEnum", "IfcStackTerminalTypeEnum",
            "IfcStairFlightTypeEnum", "IfcStairTypeEnum", "IfcStateEnum", "IfcSurfaceSide", "IfcTextPath",
            "IfcTimeSeriesDataTypeEnum", "IfcTransitionCode", "IfcTrimmingPreference", "IfcTubeBundleTypeEnum",
            "IfcUnitEnum", "IfcValveTypeEnum", "IfcVibrationIsolatorTypeEnum", "IfcWindowPanelOperationEnum",
            "IfcWindowPanelPositionEnum", "IfcWindowStyleConstructionEnum", "IfcWindowStyleOperationEnum",
            "IfcNullStyle",
        )),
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
    # IFC4X2 brings six enumerations and extends seventeen of IFC4X1's lists with literals ahead of
    # USERDEFINED and NOTDEFINED, which moves the ordinals of those two: each of the 23 needs a codec of
    # its own (the extended ones under the release's suffix, since IFC4X1 holds the plain name). Every
    # other list is IFC4X1's, literal for literal.
    "IFC4X2": CodecPlan(own=(
        "IfcBearingTypeEnum", "IfcBridgePartTypeEnum", "IfcBridgeTypeEnum", "IfcCaissonFoundationTypeEnum",
        "IfcTendonConduitTypeEnum", "IfcVibrationDamperTypeEnum",
        "IfcBeamTypeEnum_IFC4X2", "IfcBuildingElementPartTypeEnum_IFC4X2", "IfcBuildingSystemTypeEnum_IFC4X2",
        "IfcColumnTypeEnum_IFC4X2", "IfcCoveringTypeEnum_IFC4X2", "IfcDiscreteAccessoryTypeEnum_IFC4X2",
        "IfcElementAssemblyTypeEnum_IFC4X2", "IfcGeographicElementTypeEnum_IFC4X2",
        "IfcMechanicalFastenerTypeEnum_IFC4X2", "IfcMemberTypeEnum_IFC4X2", "IfcPlateTypeEnum_IFC4X2",
        "IfcProjectionElementTypeEnum_IFC4X2", "IfcReinforcingBarTypeEnum_IFC4X2", "IfcSlabTypeEnum_IFC4X2",
        "IfcSurfaceFeatureTypeEnum_IFC4X2", "IfcVibrationIsolatorTypeEnum_IFC4X2", "IfcWallTypeEnum_IFC4X2",
    )),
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
