#pragma once
// A small IFC2X_FINAL building: an owner history, units, a site, a storey with a wall and its covering, shapes, a
// surface style, facilities-management objects (a work order, a maintenance work order, a standard assigned to an
// actor, a cost schedule, a task, an asset), profiles, a brep with a void, property sets and their override. Each
// line stands as the writer writes it, so that a round trip gives it back unchanged.
#include <string>

#include "schemas/SchemaFixture.h"

const std::string kBuilding =
    "#1=IFCPERSON($,'Doe','John',$,$,$,$,$);\n"
    "#2=IFCORGANIZATION($,'Org',$,$,$);\n"
    "#3=IFCPERSONANDORGANIZATION(#1,#2,$);\n"
    "#4=IFCAPPLICATION(#2,'1.0','App','APP');\n"
    "#5=IFCOWNERHISTORY(#3,#4,$,.ADDED.,$,$,$,0);\n"
    // The dimensions of a SI unit are derived: "*" in every position that holds them.
    "#6=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
    "#7=IFCUNITASSIGNMENT((#6,#8));\n"
    "#8=IFCCONTEXTDEPENDENTUNIT(#9,.USERDEFINED.,'pieces');\n"
    "#9=IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0);\n"
    "#10=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#11=IFCAXIS2PLACEMENT3D(#10,$,$);\n"
    "#12=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#11,$);\n"
    // LongName is a label in these classes.
    "#13=IFCPROJECT('g000000000000000000013',#5,'P',$,$,'Long name',$,(#12),#7);\n"
    // A latitude of four integers keeps all four: the millionths of a second too.
    "#14=IFCSITE('g000000000000000000014',#5,'Site',$,$,#15,$,$,.ELEMENT.,(51,30,15,250000),(7,12,0),100.,$,$);\n"
    "#15=IFCLOCALPLACEMENT($,#11);\n"
    "#16=IFCBUILDINGSTOREY('g000000000000000000016',#5,'EG',$,$,#17,$,'Ground floor',.ELEMENT.,0.);\n"
    "#17=IFCLOCALPLACEMENT(#15,#11);\n"
    "#18=IFCRELAGGREGATES('g000000000000000000018',#5,$,$,#13,(#14));\n"
    "#19=IFCRELAGGREGATES('g000000000000000000019',#5,$,$,#14,(#16));\n"
    "#20=IFCWALLSTANDARDCASE('g000000000000000000020',#5,'W1',$,$,#17,#27,$);\n"
    "#21=IFCCOVERING('g000000000000000000021',#5,'C1',$,$,#17,$,$,.CLADDING.);\n"
    "#22=IFCRELCOVERSBLDGELEMENTS('g000000000000000000022',#5,$,$,#20,(#21));\n"
    "#23=IFCRELCONTAINEDINSPATIALSTRUCTURE('g000000000000000000023',#5,$,$,(#20,#21),#16);\n"
    "#24=IFCPOLYLINE((#10,#25));\n"
    "#25=IFCCARTESIANPOINT((1.,0.,0.));\n"
    "#26=IFCSHAPEREPRESENTATION(#12,'Axis','Curve2D',(#24));\n"
    "#27=IFCPRODUCTDEFINITIONSHAPE($,$,(#26));\n"
    "#28=IFCSHAPEASPECT((#26),'Outline',$,.U.,#27);\n"
    // The ambient colour is derived in the rendering properties.
    "#29=IFCSURFACERENDERINGPROPERTIES($,*,5.E-01,(1.,0.,0.),0.,$,$,$);\n"
    "#30=IFCSURFACESTYLE('Red',(#29));\n"
    "#31=IFCSURFACESTYLEUSAGE((#28,#26),#30,.BOTH.);\n"
    "#32=IFCACTOR('g000000000000000000032',#5,$,$,$,#1);\n"
    "#33=IFCEQUIPMENTSTANDARD('g000000000000000000033',#5,'Standard',$,$);\n"
    "#34=IFCRELASSIGNSFMSTANDARD('g000000000000000000034',#5,$,$,'Job',#33,(#32));\n"
    "#35=IFCCALENDARDATE(13,12,2006);\n"
    "#36=IFCWORKORDER('g000000000000000000036',#5,'WO',$,$,'42',$,#35,#2,$,$,$,$,$,$,'Fix',$,$,$,$,$,$,$,$,$,$,"
    ".REQUESTED.,(.HEALTHANDSAFETY.,.HAZARDS.),(#1),$);\n"
    "#37=IFCMAINTENANCEWORKORDER('g000000000000000000037',#5,'MWO',$,$,'43',$,#35,#3,$,$,$,$,$,$,'Service',$,$,$,$,"
    "$,$,$,$,$,$,.PLANNING.,$,(#1,#38),$,('Oil','Filter'),.SCHEDULED.,.HIGH.,$,3600.,$,$,'Lead');\n"
    "#38=IFCPERSON($,'Roe','Jane',$,$,$,$,$);\n"
    "#39=IFCTRIMMEDCURVE(#24,(IFCPARAMETERVALUE(0.)),(#25,IFCPARAMETERVALUE(1.)),.T.,.PARAMETER.);\n"
    "#40=IFCCARTESIANPOINT((0.,0.));\n"
    "#41=IFCAXIS2PLACEMENT2D(#40,$);\n"
    "#42=IFCRECTANGLEPROFILEDEF(.AREA.,'R',#41,1.,2.);\n"
    "#43=IFCCIRCLEPROFILEDEF(.AREA.,'C',#41,5.E-01);\n"
    "#44=IFCCOMPOSITEPROFILEDEF(.AREA.,'Both',(#42,#43),'L');\n"
    // IfcSimpleValue lists IfcLogical: UNKNOWN is a property value.
    "#45=IFCPROPERTYSINGLEVALUE('Unknown',$,IFCLOGICAL(.U.),$);\n"
    "#46=IFCPROPERTYSINGLEVALUE('Count',$,IFCCOUNTMEASURE(12),$);\n"
    "#47=IFCPROPERTYSET('g000000000000000000047',#5,'Pset',$,(#45,#46));\n"
    "#48=IFCRELDEFINESBYPROPERTIES('g000000000000000000048',#5,$,$,(#20),#47);\n"
    "#49=IFCPROPERTYSINGLEVALUE('Override',$,IFCLABEL('x'),$);\n"
    "#50=IFCRELOVERRIDESPROPERTIES('g000000000000000000050',#5,$,$,(#20,#21),#47,(#49,#45));\n"
    "#51=IFCCARTESIANPOINT((0.,1.,0.));\n"
    "#52=IFCPOLYLOOP((#10,#25,#51));\n"
    "#53=IFCFACEOUTERBOUND(#52,.T.);\n"
    "#54=IFCFACE((#53));\n"
    "#55=IFCCLOSEDSHELL((#54));\n"
    "#56=IFCCLOSEDSHELL((#54));\n"
    "#57=IFCFACETEDBREPWITHVOIDS(#55,(#56));\n"
    "#58=IFCPERMEABLECOVERINGPROPERTIES('g000000000000000000058',#5,$,$,.GRILL.,.MIDDLE.,$,$,#28);\n"
    "#59=IFCCOSTVALUE(1000.,$,.EUR.,$,$,$,$);\n"
    "#60=IFCCOSTSCHEDULE('g000000000000000000060',#5,$,$,$,'Budget',$,$,#1,$,#59,$,'Draft',$,$,$,$,$,$,'CS1');\n"
    "#61=IFCVERTEXPOINT(#10);\n"
    "#62=IFCVERTEXPOINT(#25);\n"
    "#63=IFCEDGE(#61,#62);\n"
    // Both ends of an oriented edge are derived.
    "#64=IFCORIENTEDEDGE(*,*,#63,.F.);\n"
    "#65=IFCTASK('g000000000000000000065',#5,'T',$,$,$,'T1',$,$,.STARTED.,(.STARTMILESTONE.,.FINISHMILESTONE.),$,$,"
    "$,$,.T.);\n"
    "#66=IFCASSET('g000000000000000000066',#5,'A',$,$,#16,'A1',(.HAZARD.,.INSURANCE.),$,$,$,$,$,$,$,$,$,$,$,$,$,$);\n"
    "#67=IFCQUANTITYCOUNT('Doors',$,$,3);\n"
    "#68=IFCELEMENTQUANTITY('g000000000000000000068',#5,'Q',$,'',(#67));\n"
    "#69=IFCRELDEFINESBYPROPERTIES('g000000000000000000069',#5,$,$,(#20),#68);\n";

class Ifc2xFinalModel : public SchemaFixture {};
