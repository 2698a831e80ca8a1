#pragma once
// A small IFC2X2_FINAL building written by hand: one storey holding one wall, and on that wall the classes where this
// release differs from the others: its styled item with surface, fill area and text styles, textures mapped onto a
// loop of points, a layer with a style, sound properties, overriding properties and a structural point action. Each
// line stands as the writer writes it, so that a file read and written whole comes back line for line.
#include <string>

const std::string kIfc2x2FinalBuilding =
    // The owner history with its user and application, and the units: a context-dependent unit beside the SI one.
    "#1=IFCPERSON($,'Doe','Jane',$,$,$,$,$);\n"
    "#2=IFCORGANIZATION($,'Cleavix',$,$,$);\n"
    "#3=IFCPERSONANDORGANIZATION(#1,#2,$);\n"
    "#4=IFCAPPLICATION(#2,'1.0','Cleavix','CLEAVIX');\n"
    "#5=IFCOWNERHISTORY(#3,#4,$,.ADDED.,$,$,$,1138057273);\n"
    "#6=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
    "#7=IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0);\n"
    "#8=IFCCONTEXTDEPENDENTUNIT(#7,.USERDEFINED.,'brick');\n"
    "#9=IFCUNITASSIGNMENT((#8,#6));\n"
    // The project with its context, a sub-context whose four derived attributes are "*", and the spatial structure.
    "#10=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#11=IFCDIRECTION((0.,0.,1.));\n"
    "#12=IFCDIRECTION((1.,0.,0.));\n"
    "#13=IFCAXIS2PLACEMENT3D(#10,#11,#12);\n"
    "#14=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#13,$);\n"
    "#15=IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,#14,$,.MODEL_VIEW.,$);\n"
    "#16=IFCPROJECT('0Project00000000000000',#5,'Project',$,$,$,$,(#14),#9);\n"
    "#17=IFCLOCALPLACEMENT($,#13);\n"
    "#18=IFCSITE('0Site00000000000000000',#5,'Site',$,$,#17,$,$,.ELEMENT.,$,$,$,$,$);\n"
    "#19=IFCBUILDING('0Building0000000000000',#5,'Building',$,$,#17,$,$,.ELEMENT.,$,$,$);\n"
    "#20=IFCBUILDINGSTOREY('0Storey000000000000000',#5,'Ground floor',$,$,#17,$,$,.ELEMENT.,0.);\n"
    "#21=IFCRELAGGREGATES('0Agg100000000000000000',#5,$,$,#16,(#18));\n"
    "#22=IFCRELAGGREGATES('0Agg200000000000000000',#5,$,$,#18,(#19));\n"
    "#23=IFCRELAGGREGATES('0Agg300000000000000000',#5,$,$,#19,(#20));\n"
    "#24=IFCLOCALPLACEMENT(#17,#13);\n"
    "#25=IFCWALLSTANDARDCASE('0Wall00000000000000000',#5,'Wall',$,$,#24,#46,$);\n"
    "#26=IFCRELCONTAINEDINSPATIALSTRUCTURE('0Contained000000000000',#5,$,$,(#25),#20);\n"
    // The wall's shape: a trimmed axis, a solid swept from two leaves, and an oriented edge whose ends are "*".
    "#27=IFCCARTESIANPOINT((0.,0.));\n"
    "#28=IFCCARTESIANPOINT((5000.,0.));\n"
    "#29=IFCDIRECTION((1.,0.));\n"
    "#30=IFCAXIS2PLACEMENT2D(#27,$);\n"
    "#31=IFCVECTOR(#29,1.);\n"
    "#32=IFCLINE(#27,#31);\n"
    "#33=IFCTRIMMEDCURVE(#32,(#27),(#28),.T.,.CARTESIAN.);\n"
    "#34=IFCSHAPEREPRESENTATION(#14,'Axis','Curve2D',(#33));\n"
    "#35=IFCRECTANGLEPROFILEDEF(.AREA.,'Inner leaf',#30,5000.,100.);\n"
    "#36=IFCRECTANGLEPROFILEDEF(.AREA.,'Outer leaf',#30,5000.,100.);\n"
    "#37=IFCCOMPOSITEPROFILEDEF(.AREA.,'Leaves',(#35,#36),'Cavity wall');\n"
    "#38=IFCEXTRUDEDAREASOLID(#37,#13,#11,3000.);\n"
    "#39=IFCSHAPEREPRESENTATION(#15,'Body','SweptSolid',(#38));\n"
    "#40=IFCCARTESIANPOINT((5000.,0.,0.));\n"
    "#41=IFCVERTEXPOINT(#10);\n"
    "#42=IFCVERTEXPOINT(#40);\n"
    "#43=IFCEDGE(#41,#42);\n"
    "#44=IFCORIENTEDEDGE(*,*,#43,.T.);\n"
    "#45=IFCTOPOLOGYREPRESENTATION(#14,'Reference','Edge',(#44));\n"
    "#46=IFCPRODUCTDEFINITIONSHAPE($,$,(#34,#39,#45));\n"
    // A surface style (side first, then name) of a rendering, two textures and a catalogue style under this release's
    // name, "SUFACE"; a texture map lays the textures on a loop of the wall's points.
    "#47=IFCCOLOURRGB(7.5E-01,2.5E-01,0.);\n"
    "#48=IFCSURFACESTYLERENDERING(#47,$,$,$,$,$,$,$,.FLAT.);\n"
    "#49=IFCIMAGETEXTURE(.T.,.T.,.TEXTURE.,$,'brick.png');\n"
    "#50=IFCIMAGETEXTURE(.T.,.T.,.BUMP.,$,'brick-bump.png');\n"
    "#51=IFCSURFACESTYLEWITHTEXTURES((#49,#50));\n"
    "#52=IFCEXTERNALLYDEFINEDSUFACESTYLE('styles.lib','BRICK-01',$);\n"
    "#53=IFCSURFACESTYLE(.POSITIVE.,'Brick',(#48,#51,#52));\n"
    "#54=IFCCARTESIANPOINT((5000.,0.,3000.));\n"
    "#55=IFCPOLYLOOP((#10,#40,#54));\n"
    "#56=IFCTEXTUREVERTEX((0.,0.));\n"
    "#57=IFCTEXTUREVERTEX((1.,0.));\n"
    "#58=IFCTEXTUREVERTEX((1.,1.));\n"
    "#59=IFCVERTEXBASEDTEXTUREMAP((#56,#57,#58),#55);\n"
    "#60=IFCTEXTUREMAP(#51,(#59));\n"
    // The fill area style of the wall's cut (fill styles first, then name), styled with the surface on the solid; the
    // axis styled with the null style.
    "#61=IFCCURVESTYLE('Hatch line',$,$,#47);\n"
    "#62=IFCVECTOR(#29,100.);\n"
    "#63=IFCONEDIRECTIONREPEATFACTOR(#62);\n"
    "#64=IFCFILLAREASTYLEHATCHING(#61,#63,#27,#27,1.);\n"
    "#65=IFCDRAUGHTINGPREDEFINEDCOLOUR('grey');\n"
    "#66=IFCFILLAREASTYLE((#64,#65),'Brick cut');\n"
    "#67=IFCPRESENTATIONSTYLEASSIGNMENT((#53,#66));\n"
    "#68=IFCSTYLEDITEM(#38,(#67),'Brick');\n"
    "#69=IFCPRESENTATIONSTYLEASSIGNMENT((IFCNULLSTYLE(.NULL.)));\n"
    "#70=IFCSTYLEDITEM(#33,(#69),$);\n"
    // The wall's tag in a text style, and the wall's layer with its five states.
    "#71=IFCDRAUGHTINGPREDEFINEDTEXTFONT('ISO 3098-1 font A');\n"
    "#72=IFCTEXTLITERAL('W1',#30,'baseline left',.RIGHT.,#71);\n"
    "#73=IFCTEXTSTYLEWITHBOXCHARACTERISTICS(250.,$,$,$);\n"
    "#74=IFCTEXTSTYLE('Tag',#47,(#73));\n"
    "#75=IFCPRESENTATIONSTYLEASSIGNMENT((#74));\n"
    "#76=IFCANNOTATIONTEXTOCCURRENCE(#72,(#75),'Wall tag');\n"
    "#77=IFCPRESENTATIONLAYERASSIGNMENTWITHSTYLE('A-WALL',$,(#39,#34),3,.T.,.F.,.U.,.T.,.F.,#47,$,$);\n"
    // The wall's sound properties, its property set and the properties that override it.
    "#78=IFCSOUNDVALUE('0Sv1000000000000000000',#5,'500 Hz',$,$,500.,IFCSOUNDPOWERMEASURE(45.));\n"
    "#79=IFCSOUNDVALUE('0Sv2000000000000000000',#5,'1000 Hz',$,$,1000.,IFCSOUNDPOWERMEASURE(42.));\n"
    "#80=IFCSOUNDPROPERTIES('0Sound0000000000000000',#5,'Acoustics',$,.T.,.DBA.,$,(#78,#79));\n"
    "#81=IFCRELDEFINESBYPROPERTIES('0SoundRel0000000000000',#5,$,$,(#25),#80);\n"
    "#82=IFCPROPERTYSINGLEVALUE('IsExternal',$,IFCBOOLEAN(.T.),$);\n"
    "#83=IFCPROPERTYSET('0Pset00000000000000000',#5,'Pset_WallCommon',$,(#82));\n"
    "#84=IFCRELDEFINESBYPROPERTIES('0PsetRel00000000000000',#5,$,$,(#25),#83);\n"
    "#85=IFCPROPERTYSINGLEVALUE('IsExternal',$,IFCBOOLEAN(.F.),$);\n"
    "#86=IFCRELOVERRIDESPROPERTIES('0Override0000000000000',#5,$,$,(#25),#83,(#85));\n"
    // Wind on the wall: a structural point action that no storey contains, tied to the wall alone.
    "#87=IFCSTRUCTURALLOADSINGLEFORCE('Wind',0.,1000.,0.,$,$,$);\n"
    "#88=IFCSTRUCTURALPOINTACTION('0Action000000000000000',#5,'Wind on wall',$,$,#24,$,#87,.GLOBAL_COORDS.,.F.,"
    ".TRUE_LENGTH.,$);\n"
    "#89=IFCRELCONNECTSSTRUCTURALACTIVITY('0ActionRel000000000000',#5,$,$,#25,#88);\n";

// The building as a whole file of the release.
inline std::string ifc2x2FinalBuildingFile() {
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
           "FILE_NAME('wall.ifc','2026-01-01T00:00:00',('Jane Doe'),('Cleavix'),'Cleavix',"
           "'Cleavix test building, written by hand','');\n"
           "FILE_SCHEMA(('IFC2X2_FINAL'));\nENDSEC;\nDATA;\n" +
           kIfc2x2FinalBuilding + "ENDSEC;\nEND-ISO-10303-21;\n";
}
