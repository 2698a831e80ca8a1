#pragma once
// A small IFC2X2_PLATFORM model: an owner history, units, a context with a sub-context, two walls with a property set
// and an overriding property, the crane rails in a composite profile, trimmed curves, grids with and without W axes,
// a document with its references, owner and editors, and types of this release. Each line stands as the writer
// writes it, so that a round trip gives it back unchanged.
#include <string>

#include "schemas/SchemaFixture.h"

const std::string kPlatformModel =
    "#1=IFCPERSON($,'Doe','Jane',$,$,$,$,$);\n"
    "#2=IFCORGANIZATION($,'Org',$,$,$);\n"
    "#3=IFCPERSONANDORGANIZATION(#1,#2,$);\n"
    "#4=IFCAPPLICATION(#2,'1.0','App','APP');\n"
    "#5=IFCOWNERHISTORY(#3,#4,$,.MODIFIEDADDED.,$,$,$,0);\n"
    "#6=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
    "#7=IFCUNITASSIGNMENT((#6));\n"
    "#8=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#9=IFCAXIS2PLACEMENT3D(#8,$,$);\n"
    "#10=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#9,$);\n"
    // The four attributes a sub-context derives from its parent.
    "#11=IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,#10,$,.MODEL_VIEW.,$);\n"
    "#12=IFCPROJECT('0000000000000000000012',#5,'P',$,$,$,$,(#10),#7);\n"
    "#13=IFCVERTEXPOINT(#8);\n"
    "#14=IFCCARTESIANPOINT((1.,0.,0.));\n"
    "#15=IFCVERTEXPOINT(#14);\n"
    "#16=IFCEDGE(#13,#15);\n"
    // Both ends of an oriented edge are derived from its edge.
    "#17=IFCORIENTEDEDGE(*,*,#16,.F.);\n"
    // Name, Description and Unit, then the value: no level of simple quantities lies between.
    "#18=IFCQUANTITYLENGTH('Length','Along the axis',#6,5000.);\n"
    "#19=IFCPROPERTYSINGLEVALUE('IsExternal',$,IFCBOOLEAN(.T.),$);\n"
    "#20=IFCPROPERTYSINGLEVALUE('Width',$,IFCLENGTHMEASURE(240.),#6);\n"
    "#21=IFCPROPERTYSET('0000000000000000000021',#5,'Pset',$,(#19));\n"
    "#22=IFCWALLSTANDARDCASE('0000000000000000000022',#5,'W1',$,$,#47,$,$);\n"
    "#23=IFCWALL('0000000000000000000023',#5,'W2',$,$,$,$,$);\n"
    "#24=IFCRELOVERRIDESPROPERTIES('0000000000000000000024',#5,$,$,(#22,#23),#21,(#20));\n"
    "#25=IFCCARTESIANPOINT((0.,0.));\n"
    "#26=IFCAXIS2PLACEMENT2D(#25,$);\n"
    // The schema spells the first attribute of both rails OverallHight.
    "#27=IFCCRANERAILASHAPEPROFILEDEF(.AREA.,'A 65',#26,75.,175.,$,65.,20.,10.,38.,40.,15.,20.,15.,37.);\n"
    "#28=IFCCRANERAILFSHAPEPROFILEDEF(.AREA.,'F 100',#26,80.,100.,5.,25.,15.,20.,15.,20.,40.);\n"
    "#29=IFCCOMPOSITEPROFILEDEF(.AREA.,$,(#27,#28),'Rails');\n"
    "#30=IFCCIRCLE(#26,1000.);\n"
    "#31=IFCTRIMMEDCURVE(#30,(#25),(#32),.T.,.CARTESIAN.);\n"
    "#32=IFCCARTESIANPOINT((0.,1000.));\n"
    "#33=IFCGRIDAXIS('A',#34,.T.);\n"
    "#34=IFCPOLYLINE((#25,#32));\n"
    "#35=IFCGRIDAXIS('1',#34,.F.);\n"
    "#36=IFCGRIDAXIS('Z',#34,.T.);\n"
    "#37=IFCGRID('0000000000000000000037',#5,'UV',$,$,$,$,(#33),(#35),$);\n"
    "#38=IFCGRID('0000000000000000000038',#5,'UVW',$,$,$,$,(#33),(#35),(#36));\n"
    "#39=IFCDOCUMENTREFERENCE('a.pdf',$,$);\n"
    "#40=IFCDOCUMENTREFERENCE('b.pdf',$,$);\n"
    "#41=IFCDOCUMENTINFORMATION('D1','Doc',$,(#39,#40),$,$,$,$,#3,(#1,#2),$,$,$,$,$,$,$);\n"
    "#42=IFCBEAMTYPE('0000000000000000000042',#5,'Joist',$,$,$,$,$,$,.JOIST.);\n"
    "#43=IFCMEMBERTYPE('0000000000000000000043',#5,'Collar',$,$,$,$,$,$,.COLLAR.);\n"
    "#44=IFCWALLTYPE('0000000000000000000044',#5,'Polygonal',$,$,$,$,$,$,.POLYGON.);\n"
    "#45=IFCTRIMMEDCURVE(#30,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(90.)),.T.,.PARAMETER.);\n"
    "#46=IFCRELDEFINESBYPROPERTIES('0000000000000000000046',#5,$,$,(#22,#23),#21);\n"
    "#47=IFCLOCALPLACEMENT($,#9);\n"
    "#48=IFCDERIVEDUNITELEMENT(#6,4);\n"
    "#49=IFCDERIVEDUNIT((#48),.MOMENTORINERTIAUNIT.,$);\n"
    "#50=IFCACTORROLE(.COMISSIONINGENGINEER.,$,$);\n"
    "#51=IFCQUANTITYCOUNT('Openings',$,$,3);\n"
    "#52=IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0);\n"
    "#53=IFCCONTEXTDEPENDENTUNIT(#52,.LENGTHUNIT.,'Brick');\n";

class PlatformModel : public SchemaFixture {};
