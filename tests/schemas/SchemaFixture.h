#pragma once
// Reads text of a release (IFC4X1 unless told otherwise) through the library into a current model, marks it as a
// split would, and writes it back.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "codec/CodecFixture.h"
#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/EntityMarking.h"
#include "ifc/core/IfcModel.h"
#include "ifc/schemas/IFC4X1/Classes.h"
#include "schemas/StepTextChecks.h"

class SchemaFixture : public CodecFixture {
protected:
    void TearDown() override {
        IfcModel::current = nullptr;
        model.reset();
        CodecFixture::TearDown();
    }

    // Reads a whole file into a new current model.
    IfcModel& readPath(const std::u16string& path) {
        IfcModel::current = nullptr;
        model = std::make_unique<IfcModel>(recordError, recordProgress);
        IfcModel::current = model.get();
        IfcModel::openFile(path);
        return *model;
    }
    // Reads the instance lines as the data section of a file of the release.
    IfcModel& read(const std::string& data, const std::string& release = "IFC4X1") {
        return readPath(writeFile("source.ifc", "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
                                                "FILE_NAME('s.ifc','',(''),(''),'','','');\n"
                                                "FILE_SCHEMA(('" + release + "'));\nENDSEC;\nDATA;\n" +
                                                    data + "ENDSEC;\nEND-ISO-10303-21;\n"));
    }
    // Marks the model as a split does: the products of `keep` kept, every other product dropped.
    void mark(const std::function<bool(IFC::IfcEntity&)>& keep) {
        StepIdList kept, dropped;
        for (auto [number, entity] : model->getEntityMap())
            if (dynamic_cast<IFC::VirtualIfcProduct*>(entity)) (keep(*entity) ? kept : dropped).push_back({number, 0});
        EntityMarking marking(model->getEntityMap());
        marking.resetMarks();
        marking.buildInverseReferences();
        marking.dropEntities(dropped);
        marking.keepEntities(kept, dropped);
        marking.propagateDrops();
        marking.dropOrphanPropertySets(dropped);
        marking.dropDisconnected();
    }
    // Writes the current model and answers the data section.
    std::string written(const std::string& name = "out.ifc") {
        const std::u16string path = (folder / name).u16string();
        EXPECT_TRUE(IfcModel::writeFile(path));
        const std::string text = readFile(path);
        const std::size_t start = text.find("DATA;\n");
        const std::size_t end = text.rfind("ENDSEC;\n");
        return start == std::string::npos || end == std::string::npos ? text : text.substr(start + 6, end - start - 6);
    }

    template <class T = IFC::IfcEntity>
    T* at(std::int32_t number) {
        return dynamic_cast<T*>(model->getEntityMap().find(number));
    }

    std::unique_ptr<IfcModel> model;
};
