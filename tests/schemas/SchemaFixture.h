#pragma once
// Reads text of a release (IFC4X1 unless told otherwise) through the library into a current model, marks it as a
// split would, writes it back, and checks what was written.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "codec/CodecFixture.h"
#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/IfcModel.h"
#include "schemas/StepTextChecks.h"

// A line holding a literal that its list lacks in the release: the reading problem it gives, and what the written
// file holds in its place.
struct UnknownLiteral {
    const char* line;
    const char16_t* message;
    const char* written;
};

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
        return readPath(writeFile("source.ifc",
                                  "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
                                  "FILE_NAME('s.ifc','',(''),(''),'','','');\n"
                                  "FILE_SCHEMA(('" +
                                      release + "'));\nENDSEC;\nDATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n"));
    }
    // Marks the model as a split does: the products of `keep` kept, every other product dropped.
    void mark(const std::function<bool(IFC::IfcEntity&)>& keep) {
        StepIdList kept, dropped;
        for (auto [number, entity] : model->getEntityMap())
            if (dynamic_cast<IFC::VirtualIfcProduct*>(entity)) (keep(*entity) ? kept : dropped).push_back({number, 0});
        model->markOutput(kept, dropped);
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

    // Reads the file the test wrote again: it must read without a problem, define every number it references and
    // hold no required aggregate empty. (Writing it once more would write the model unmarked: the writer resets the
    // marks.)
    void expectSoundOutput(const std::string& name) {
        const std::string text = readFile((folder / name).u16string());
        EXPECT_TRUE(undefinedReferences(text).empty()) << text;
        EXPECT_EQ(emptyRequiredAggregates(text), std::vector<std::string>()) << text;
        EXPECT_EQ(starsOutsideDerived(text), std::vector<std::string>()) << text;
        messages.clear();
        readPath((folder / name).u16string());
        EXPECT_EQ(model->parser->status, IfcParser::kParsed) << text;
        EXPECT_TRUE(messages.empty()) << text;
    }
    // Reads the line alone as data of the release: it gives one question, with the message, and answered yes (go on
    // reading, passing over the problems that follow, for this model) the list's last literal stands in for the
    // unknown one.
    void expectUnknownLiteral(const std::string& release, const UnknownLiteral& literal) {
        messages.clear();
        questions = 0;
        answers = {true};
        IfcParser::ignoreErrors = false;
        read(literal.line, release);
        ASSERT_EQ(model->parser->status, IfcParser::kParsed) << literal.line;
        ASSERT_EQ(messages.size(), 1u) << literal.line;
        EXPECT_EQ(messages[0], literal.message) << literal.line;
        EXPECT_EQ(questions, 1) << literal.line;
        const std::string text = written();
        EXPECT_NE(text.find(literal.written), std::string::npos) << text;
    }

    template <class T = IFC::IfcEntity>
    T* at(std::int32_t number) {
        return dynamic_cast<T*>(model->getEntityMap().find(number));
    }

    std::unique_ptr<IfcModel> model;
};
