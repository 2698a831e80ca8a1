// Which models a click covers, where their outputs go, and the question before files are replaced.
#include "plugin/OutputNames.h"

#include <cstdint>
#include <cstdio>

#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "plugin/HostApi.h"
#include "plugin/HostQueries.h"
#include "plugin/Plugin.h"
#include "plugin/ReportError.h"
#include "plugin/SafeFileName.h"

namespace {

// The limit of a whole path on Windows, less its terminator.
constexpr std::uint64_t kPathBudget = 259;

// .qzn is accepted as a source, but isOutputType excludes it, so its outputs get another type.
bool isSupportedSource(const std::u16string& type) { return type == u".ifc" || type == u".ifczip" || type == u".qzn"; }

bool isOutputType(const std::u16string& type) { return type == u".ifc" || type == u".ifczip"; }

// Folds only ASCII capitals; other letters compare as they are.
char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool sameFile(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (folded(a[i]) != folded(b[i])) return false;
    return true;
}

// The file name part of a source path: after the archive bar, otherwise after the last separator.
std::u16string sourceFileName(const std::u16string& path) {
    // For an archive member such as "C:\z.ifczip|d\m.ifc" the result is "d\m.ifc", folders
    // included. Without a bar it is the text after the last separator, or the whole path when
    // there is none.
    size_t start = path.rfind(u'|');
    if (start == std::u16string::npos) start = path.rfind(platform::kPathSeparator);
    return start == std::u16string::npos ? path : path.substr(start + 1);
}

// The source's base name as one safe part: an archive member's folders become part of the name.
std::u16string safeStem(const std::u16string& path) { return safeFileNamePart(platform::getFileStem(path)); }

}  // namespace

bool anyFileExists(std::vector<std::u16string> paths) {
    for (const std::u16string& path : paths) {
        // Existence is judged by opening for reading, so a file that cannot be opened counts as
        // absent.
        if (std::FILE* file = platform::openFile(path, "rb")) {
            std::fclose(file);
            return true;
        }
    }
    return false;
}

std::u16string uniqueOutputPath(const std::u16string& path, const std::vector<std::u16string>& taken) {
    const auto isTaken = [&](const std::u16string& candidate) {
        for (const std::u16string& other : taken)
            if (sameFile(other, candidate)) return true;
        return false;
    };
    if (!isTaken(path)) return path;
    // The number goes before the last dot of the file name. A dot that lies only in a folder name,
    // or no dot at all, puts it at the end: "C:\o\a.ifc" becomes "C:\o\a(1).ifc", then "(2)", and
    // "C:\o.d\a" becomes "C:\o.d\a(1)".
    const size_t nameStart = path.rfind(platform::kPathSeparator);
    size_t dot = path.rfind(u'.');
    if (dot == std::u16string::npos || (nameStart != std::u16string::npos && dot < nameStart)) dot = path.size();
    for (std::int32_t number = 1;; ++number) {
        std::u16string candidate = path;
        candidate.insert(dot, u"(" + platform::intToUtf16(number) + u")");
        if (!isTaken(candidate)) return candidate;
    }
}

// Collects the model of every selected object, or of every active one, then removes a model whose
// source type is not supported.
std::set<HostId> Plugin::modelsWithObjects(bool selected) {
    const std::vector<HostId> objects = allObjects(hostHandle);
    const std::vector<ObjectInfo2> infos = objectInfos2(hostHandle, objects);
    const std::vector<ObjectState> states = objectStates(hostHandle, objects);
    std::set<HostId> models;
    for (size_t i = 0; i < objects.size(); ++i)
        if (selected ? states[i].selected != 0 : states[i].active != 0) models.insert(infos[i].modelId);
    // The loop stops right after the first unsupported model, so only that one is erased and
    // reported, and the erased element is never stepped past.
    for (HostId model : models) {
        const std::u16string& path = modelPaths[model];
        if (isSupportedSource(platform::getFileExtension(path))) continue;
        // Later models of another type are refused when their file is opened.
        models.erase(model);
        reportError("could_not_open_file_extension", u" " + path, 0);
        break;
    }
    return models;
}

std::set<HostId> Plugin::modelsWithActiveObjects() { return modelsWithObjects(false); }

std::set<HostId> Plugin::modelsWithSelectedObjects() { return modelsWithObjects(true); }

// Strips the last type from the file name and appends the language text under key. For
// "C:\p\a.ifc" the name is "a" plus that text, and the folder is "C:\p\" with its separator. A
// container path without a separator gives an empty folder.
std::pair<std::u16string, std::u16string> Plugin::suggestOutputName(std::u16string sourcePath, const char* key) {
    std::u16string name = sourceFileName(sourcePath);
    const size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos) name.resize(dot);
    // The folder the dialog opens in must exist: for an archive member that is the archive's folder.
    const std::u16string container = platform::getContainerPath(sourcePath);
    const size_t separator = container.rfind(platform::kPathSeparator);
    std::u16string folder = separator == std::u16string::npos ? std::u16string() : container.substr(0, separator + 1);
    return {safeFileNamePart(name) + text(key), folder};
}

bool Plugin::showSaveDialog(const std::set<HostId>& models, const char* key) {
    const std::u16string& source = modelPaths[*models.begin()];
    const auto [name, folder] = suggestOutputName(source, key);
    const std::u16string filterCaption = text("filter_caption");
    callHost(HostApi::set_save_dialog_params, hostHandle, filterCaption.c_str(), folder.c_str(), name.c_str());
    // The outputs are IFC files whatever the source: an archive's type is no type to save as.
    std::u16string type = platform::getFileExtension(source);
    if (!isOutputType(type)) type = u".ifc";
    callHost(HostApi::set_save_dialog_default_extension, hostHandle, type.c_str());
    // Passes true when the click covers more than one model.
    if (!callHost(HostApi::save_dialog, hostHandle, models.size() > 1)) return false;
    // A confirmed dialog without a name would put the outputs at the top of the file system.
    return !hostText(callHost(HostApi::get_save_dialog_name, hostHandle)).empty();
}

bool Plugin::showStoreyDialog(const std::set<HostId>& models, const char* key) {
    // Only the folder of the suggestion is used; the dialog gets no filter caption or name.
    const std::u16string folder = suggestOutputName(modelPaths[*models.begin()], key).second;
    callHost(HostApi::set_save_dialog_params, hostHandle, nullptr, folder.c_str(), nullptr);
    if (!callHost(HostApi::save_dialog, hostHandle, true)) return false;
    return !hostText(callHost(HostApi::get_save_dialog_name, hostHandle)).empty();
}

std::map<HostId, std::u16string> Plugin::outputNames(const std::set<HostId>& models) {
    // With one model the dialog's answer is a file name; with several it is used as a folder.
    const std::u16string chosen = hostText(callHost(HostApi::get_save_dialog_name, hostHandle));
    std::map<HostId, std::u16string> paths;
    if (models.size() == 1) {
        // "C:\x\out" becomes "C:\x\out.ifc", while a name already ending in .ifc or .ifczip is
        // kept as it is.
        paths[*models.begin()] = isOutputType(platform::getFileExtension(chosen)) ? chosen : chosen + u".ifc";
        return paths;
    }
    const std::u16string generated = text("generated");
    std::vector<std::u16string> taken;
    for (HostId model : models) {
        const std::u16string& source = modelPaths[model];
        std::u16string type = platform::getFileExtension(source);
        // .qzn sources become .ifc here; .ifc and .ifczip keep their type.
        if (type == u".qzn") type = u".ifc";
        std::u16string path =
            uniqueOutputPath(chosen + platform::kPathSeparator + safeStem(source) + generated + type, taken);
        taken.push_back(path);
        paths[model] = std::move(path);
    }
    return paths;
}

// Builds folder, stem, building and storey, joined by underscores, plus the type. Each of the
// three name parts is cut to the same share of what the path limit leaves.
std::u16string Plugin::storeyOutputName(HostId storeyId, std::u16string sourcePath) {
    const std::u16string folder =
        hostText(callHost(HostApi::get_save_dialog_name, hostHandle)) + platform::kPathSeparator;
    // Unsigned on purpose: when the folder and name already exceed the limit, the budget wraps round and
    // nothing is cut.
    std::uint64_t budget = kPathBudget - platform::getFileNameUtf8(sourcePath).size() - folder.size();
    const ObjectInfo2 storey = objectInfos2(hostHandle, {storeyId})[0];
    const bool hasBuilding = storey.buildingId != rootId;
    budget /= hasBuilding ? 3 : 2;
    // Clamps to size_t, which matters where size_t is narrower than 64 bits.
    const size_t cut = budget > SIZE_MAX ? SIZE_MAX : static_cast<size_t>(budget);

    std::u16string path = folder + cutText(safeStem(sourcePath), cut);
    const ObjectInfo building = hasBuilding ? objectInfos(hostHandle, {storey.buildingId})[0] : ObjectInfo{};
    // A storey with no building uses an empty info, whose null name gives "_SomeBuilding", as a
    // building without a name does.
    path += building.name ? u"_" + cutText(safeFileNamePart(building.name), cut) : u"_SomeBuilding";
    const ObjectInfo storeyInfo = objectInfos(hostHandle, {storeyId})[0];
    path += storeyInfo.name ? u"_" + cutText(safeFileNamePart(storeyInfo.name), cut) : u"_SomeStorey";
    const std::u16string type = platform::getFileExtension(sourcePath);
    // .qzn sources give .ifczip storey outputs here, while outputNames gives them .ifc.
    return path + (type == u".qzn" ? u".ifczip" : type);
}

std::vector<std::u16string> Plugin::storeyOutputNames(const std::set<HostId>& models) {
    std::vector<std::u16string> paths;
    for (HostId model : models) {
        const std::u16string& source = modelPaths[model];
        for (HostId storey : getStoreys(getModelObjects(model)))
            paths.push_back(uniqueOutputPath(storeyOutputName(storey, source), paths));
    }
    return paths;
}

bool Plugin::confirmOverwrite() {
    const std::u16string caption = text("files_already_exists_caption");
    const std::u16string message = text("files_already_exists_message");
    // Any answer other than Yes refuses.
    return callHost(HostApi::message_box, hostHandle, caption.c_str(), message.c_str(),
                    platform::kMessageBoxYesNo | platform::kMessageBoxIconWarning) == platform::kAnswerYes;
}
