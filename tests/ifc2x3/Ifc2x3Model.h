#pragma once
// A small IFC2X3 building: an owner history with its user and application, units, a storey holding two walls, a
// property set, a type, a material, sound properties and a few geometric items. Each line stands as the writer
// writes it, so that a round trip gives it back unchanged.
#include <string>

#include "schemas/SchemaFixture.h"

const std::string kBuilding =
    "#1=IFCPERSON($,'Doe','John',$,$,$,$,$);\n"
    "#2=IFCORGANIZATION($,'Org',$,$,$);\n"
    "#3=IFCPERSONANDORGANIZATION(#1,#2,$);\n"
    "#4=IFCAPPLICATION(#2,'1.0','App','APP');\n"
    // MODIFIEDADDED is a change action of this release that later ones dropped.
    "#5=IFCOWNERHISTORY(#3,#4,$,.MODIFIEDADDED.,$,$,$,0);\n"
    "#6=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
    "#7=IFCUNITASSIGNMENT((#6));\n"
    "#8=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#9=IFCAXIS2PLACEMENT3D(#8,$,$);\n"
    "#10=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#9,$);\n"
    "#11=IFCPROJECT('g000000000000000000011',#5,'P',$,$,$,$,(#10),#7);\n"
    "#14=IFCBUILDINGSTOREY('g000000000000000000014',#5,'S1',$,$,#15,$,$,.ELEMENT.,0.);\n"
    "#15=IFCLOCALPLACEMENT($,#9);\n"
    "#16=IFCRELAGGREGATES('g000000000000000000016',#5,$,$,#11,(#14));\n"
    "#17=IFCWALLSTANDARDCASE('g000000000000000000017',#5,'W1',$,$,#18,$,$);\n"
    "#18=IFCLOCALPLACEMENT(#15,#9);\n"
    "#19=IFCWALLSTANDARDCASE('g000000000000000000019',#5,'W2',$,$,#18,$,$);\n"
    "#20=IFCRELCONTAINEDINSPATIALSTRUCTURE('g000000000000000000020',#5,$,$,(#17,#19),#14);\n"
    // ELEMENTEDWALL is the fourth literal of this release's list, the ninth of later ones.
    "#21=IFCWALLTYPE('g000000000000000000021',#5,'T',$,$,$,$,$,$,.ELEMENTEDWALL.);\n"
    "#22=IFCTRANSPORTELEMENT('g000000000000000000022',#5,'E',$,$,$,$,$,.ESCALATOR.,2.,3);\n"
    "#23=IFCPROPERTYSINGLEVALUE('a',$,IFCLABEL('x'),$);\n"
    "#24=IFCPROPERTYSET('g000000000000000000024',#5,'Pset',$,(#23));\n"
    "#25=IFCRELDEFINESBYPROPERTIES('g000000000000000000025',#5,$,$,(#17),#24);\n"
    "#26=IFCSOUNDVALUE('g000000000000000000026',#5,$,$,$,100.,IFCSOUNDPOWERMEASURE(5.));\n"
    "#27=IFCSOUNDPROPERTIES('g000000000000000000027',#5,$,$,.T.,.DBA.,(#26));\n"
    "#28=IFCPOLYLINE((#8,#29));\n"
    "#29=IFCCARTESIANPOINT((1.,0.,0.));\n"
    "#30=IFCTRIMMEDCURVE(#28,(#8),(#29),.T.,.CARTESIAN.);\n"
    "#31=IFCPIXELTEXTURE(.T.,.F.,.BUMP.,$,2,1,3,(\"0FF\",\"0F0\"));\n"
    "#32=IFCMATERIALLAYERSETUSAGE(#33,.AXIS2.,.POSITIVE.,0.);\n"
    "#33=IFCMATERIALLAYERSET((#34),'Set');\n"
    "#34=IFCMATERIALLAYER(#36,200.,$);\n"
    "#35=IFCRELASSOCIATESMATERIAL('g000000000000000000035',#5,$,$,(#17),#32);\n"
    "#36=IFCMATERIAL('Brick');\n";

class Ifc2x3Model : public SchemaFixture {};
