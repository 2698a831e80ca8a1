// cleavix-host: runs the plugin the way the Tarvelo viewer does and prints what it did (kUsage says how).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/ObjectSelector.h"
#include "platform/Arguments.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/Module.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

namespace fs = std::filesystem;

// Converts a UTF-16 text to UTF-8 for printf, which every path, caption and message below goes
// through before it is printed.
std::string utf8(const std::u16string& text) { return platform::utf16ToUtf8(text); }

// main returns what refuse gives for a bad command line and what answer gives for -h, --help or an
// unknown option, so every such case ends the run before the plugin loads.
const platform::Usage kUsage(
    "usage: cleavix-host [OPTION]... MODEL...\n"
    "Loads the Cleavix plugin the way the Tarvelo viewer does, opens the models, applies the selectors, clicks the\n"
    "buttons in order and prints what happened: the plugin's description, the ribbon, every message box, progress\n"
    "stage and written file. The exit status is 1 when something failed or reported an error.\n"
    "\n"
    "  --plugin PATH         the plugin to load (default: the one in plugins/ beside this program)\n"
    "  --lang CODE           the viewer's language (default: en)\n"
    "  --omit FUNCTION       offer the plugin no host function of that name\n"
    "  --out PATH            the user's answer to the save dialog: a file, or the folder of the separated storeys;\n"
    "                        a folder that does not exist is created (for a .ifc or .ifczip file, its folder);\n"
    "                        without it the dialog is cancelled\n"
    "  --answer yes|no       the answer to the next question (unanswered questions get no, or OK)\n"
    "  --cancel-at-update N  cancel the progress at its Nth update\n"
    "  --hide SEL            hide the objects SEL names\n"
    "  --only SEL            show only the objects SEL names\n"
    "  --select SEL          select the objects SEL names\n"
    "  --deactivate SEL      make the objects SEL names inactive\n"
    "  --click BUTTON        click a control of the ribbon\n"
    "  -h, --help            print this help\n"
    "Every option but --plugin, --lang, --out and --cancel-at-update may be given more than once.\n"
    "\n"
    "MODEL is a file (.ifc, .ifczip) or a member of a zip archive given as \"archive|member\".\n"
    "SEL is class:NAME, storey:NAME, guid:GLOBALID or step:N.\n"
    "BUTTON is save-active, save-visible, export-selected, separate-storeys, open-last, project-name,\n"
    "show-facades, or a control's id or caption.\n"
    "Example: cleavix-host --out out --click separate-storeys sample/sample-building.ifc\n");

// main checks this set before it reads a value, so an option from it given as the last argument is
// refused instead of letting argv[++i] read past the end.
const std::set<std::string> kOptionsWithValue = {
    "--plugin", "--lang", "--omit",   "--out",        "--answer", "--cancel-at-update",
    "--hide",   "--only", "--select", "--deactivate", "--click",
};

// Keeps the executable's path up to and including its last separator, then appends plugins and the
// plugin file name the build defines; with no separator, npos + 1 wraps to 0 and the path becomes
// a relative plugins folder.
std::u16string defaultPluginPath() {
    std::u16string path = platform::executablePath();
    path.resize(path.rfind(platform::kPathSeparator) + 1);
    return path + u"plugins" + platform::kPathSeparator + platform::utf8ToUtf16(CLEAVIX_PLUGIN_FILE);
}

// A value outside the four named kinds prints as the generic word control.
const char* kindName(RibbonControl::Kind kind) {
    switch (kind) {
        case RibbonControl::Kind::Group: return "group";
        case RibbonControl::Kind::DropDown: return "drop-down";
        case RibbonControl::Kind::Button: return "button";
        case RibbonControl::Kind::CheckBox: return "check box";
    }
    return "control";
}

// Keeps what follows the last separator; a path without one is printed whole, since npos + 1 wraps
// to 0.
std::string fileName(const std::u16string& path) { return utf8(path.substr(path.rfind(platform::kPathSeparator) + 1)); }

// One line per control: id, kind and caption, then only the attributes that are set. A negative
// parent is not printed, and the ids a drop-down lists follow at the end.
void printRibbon(const Ribbon& ribbon) {
    std::printf("ribbon:%s\n", ribbon.controls().empty() ? " nothing" : "");
    for (const RibbonControl& control : ribbon.controls()) {
        std::printf("  [%d] %s \"%s\"", control.id, kindName(control.kind), utf8(control.text).c_str());
        if (control.parent >= 0) std::printf(" in [%d]", control.parent);
        if (!control.hint.empty()) std::printf(" hint \"%s\"", utf8(control.hint).c_str());
        if (!control.image.empty()) std::printf(" image %s", fileName(control.image).c_str());
        if (!control.smallImage.empty()) std::printf(" small image %s", fileName(control.smallImage).c_str());
        std::printf("%s%s", control.enabled ? "" : " disabled", control.down ? " checked" : "");
        if (!control.items.empty()) {
            std::printf(" lists");
            for (std::int32_t item : control.items) std::printf(" [%d]", item);
        }
        std::printf("\n");
    }
}

// Prints the boxes from the given one on; true when one of them reported an error.
bool printMessageBoxes(const std::vector<MessageBoxRecord>& boxes, size_t from) {
    // Every box from the index on is printed, even after an error is found, so the output shows
    // them all.
    bool error = false;
    for (size_t i = from; i < boxes.size(); ++i) {
        const MessageBoxRecord& box = boxes[i];
        std::printf("message box%s \"%s\": %s (answer %d)\n",
                    box.source == MessageBoxRecord::Source::Desktop ? " (desktop)" : "", utf8(box.caption).c_str(),
                    utf8(box.text).c_str(), box.answer);
        // Masks the style to the bits compared with the platform's error icon constant; any one
        // such box makes the result true.
        error = error || (box.style & 0xF0) == platform::kMessageBoxIconError;
    }
    return error;
}

// Prints each Show record's title and a stage line each time an Update's label differs from the
// last one printed. Printing stops at the first Update the host answered false, giving the overall
// per cent there.
void printProgressTitles(const std::vector<ProgressRecord>& records, size_t from) {
    // Starts empty, so Updates with an empty label print no stage line until a label appears.
    std::u16string stage;
    for (size_t i = from; i < records.size(); ++i) {
        const ProgressRecord& record = records[i];
        if (record.kind == ProgressRecord::Kind::Show) std::printf("progress: %s\n", utf8(record.title).c_str());
        if (record.kind == ProgressRecord::Kind::Update && record.currentLabel != stage) {
            stage = record.currentLabel;
            std::printf("  stage: %s\n", utf8(stage).c_str());
        }
        // A false answer is the host cancelling, for instance at the update --cancel-at-update
        // names; records after it are not printed.
        if (record.kind == ProgressRecord::Kind::Update && !record.answer) {
            std::printf("  cancelled at %d%%\n", record.overall);
            break;
        }
    }
}

// The language keys of the buttons' captions, by command-line name.
const std::map<std::string, std::string> kButtonKeys = {
    {"save-active", "save_active_file_button_name"},
    {"save-visible", "save_visible_file_button_name"},
    {"export-selected", "export_selected_file_button_name"},
    {"separate-storeys", "btn_separete_storeys"},
    {"open-last", "open_recent_created_file_button_name"},
    {"project-name", "btn_update_project_name"},
    {"show-facades", "btn_show_facades"},
};

// Tries three ways in order. An all-digit name is a control id, so "12" finds control 12. A name
// in kButtonKeys is turned into the caption its language key has in the loaded texts. Anything
// else is matched as a caption itself. An empty name skips the id test.
const RibbonControl* findControl(const Host& host, const std::string& name) {
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos)
        return host.ribbon.find(static_cast<std::int32_t>(std::stol(name)));
    const auto key = kButtonKeys.find(name);
    if (key != kButtonKeys.end()) {
        const auto caption = host.texts.find(key->second);
        // When the loaded texts lack the key, no control is found, and main reports the click as
        // having no control.
        return caption == host.texts.end() ? nullptr : host.ribbon.findByText(caption->second);
    }
    return host.ribbon.findByText(platform::utf8ToUtf16(name));
}

// Every file under the folder with the moment it was last written, to tell which files a command wrote.
using FileTimes = std::map<fs::path, fs::file_time_type>;
// An empty path or one that is not a folder gives an empty map. A failure stops the walk without
// throwing, keeping the files seen so far, and folders the program may not read are skipped.
FileTimes filesUnder(const fs::path& folder) {
    FileTimes files;
    std::error_code failure;
    if (folder.empty() || !fs::is_directory(folder, failure)) return files;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, failure), end;
         !failure && it != end; it.increment(failure))
        if (it->is_regular_file(failure)) files[it->path()] = it->last_write_time(failure);
    return files;
}

// The viewer's save dialog answers with a place that exists: the folder --out names, or the folder of the .ifc or
// .ifczip file it names, is created with its parents when it is missing, as command lines do. False, with the
// reason, when it cannot be.
bool makeOutputFolder(const std::u16string& out, std::string& problem) {
    // A .ifc or .ifczip extension means --out names a file, so its parent folder is made;
    // otherwise --out is the folder. For example, out/a.ifc makes out, and out makes out too.
    const std::u16string type = platform::getFileExtension(out);
    const fs::path folder = type == u".ifc" || type == u".ifczip" ? fs::path(out).parent_path() : fs::path(out);
    std::error_code failure;
    // An empty folder (a bare file name such as a.ifc) means the current folder and is accepted.
    // Existing folders pass without creation.
    if (folder.empty() || fs::is_directory(folder, failure) || fs::create_directories(folder, failure)) return true;
    // When no error code was set, the message says a file of that name is in the way.
    problem = "cannot create the output folder " + utf8(folder.u16string()) + ": " +
              (failure ? failure.message() : "a file of that name is in the way");
    return false;
}

// The folder in which the answer of the save dialog puts files.
fs::path outputFolder(const std::optional<std::u16string>& out) {
    // Without --out the path is empty, so filesUnder returns nothing and no written file is ever
    // reported.
    if (!out) return {};
    const fs::path path(*out);
    std::error_code failure;
    // An existing folder is watched itself; otherwise the parent of the file --out names.
    // makeOutputFolder ran earlier, so that folder exists.
    return fs::is_directory(path, failure) ? path : path.parent_path();
}

// The viewer works with full paths; an archive member keeps its name as the archive stores it.
std::u16string fullModelPath(const std::string& argument) {
    // Splits at the first bar. Only the part before it is made absolute and normalised, or kept as
    // given when that fails; the bar and member are appended unchanged, so "a.zip|m/b.ifc" becomes
    // the full path of a.zip followed by "|m/b.ifc". Without a bar, substr takes the whole
    // argument.
    const size_t bar = argument.find('|');
    const std::string file = argument.substr(0, bar);
    std::error_code failure;
    std::u16string full = fs::absolute(fs::path(platform::utf8ToUtf16(file)), failure).lexically_normal().u16string();
    if (failure) full = platform::utf8ToUtf16(file);
    if (bar != std::string::npos) full += platform::utf8ToUtf16(argument.substr(bar));
    return full;
}

// Each object's visibility, to tell whether a click changed any.
std::vector<std::int32_t> visibility(const Scene& scene) {
    // One entry per object in scene order; main compares two such snapshots to tell whether a
    // click changed any object's visibility.
    std::vector<std::int32_t> visible;
    for (const SceneObject& object : scene.objects()) visible.push_back(object.visible);
    return visible;
}

// The objects left visible, counted by class.
void printShown(const Scene& scene) {
    // Only objects whose visible is exactly 1 are counted; the map prints the classes in
    // alphabetical order after the total.
    std::map<std::string, int> shown;
    size_t count = 0;
    for (const SceneObject& object : scene.objects())
        if (object.visible == 1) {
            ++shown[object.className];
            ++count;
        }
    std::printf("visible: %zu of %zu objects", count, scene.objects().size());
    for (const auto& [className, number] : shown) std::printf(", %d %s", number, className.c_str());
    std::printf("\n");
}

// Object commands are kept in command-line order and applied one after another, so a later --only
// undoes an earlier --hide.
struct ObjectCommand {
    std::string action;  // --hide, --only, --select or --deactivate
    std::string selector;
};

}  // namespace

// The steps run in a fixed order: read the options, create the output folder, load the plugin and
// print its description, open the models, apply the object commands, print the ribbon, click, then
// unload. Errors along the way set the exit status to 1 without stopping the run.
int main(int argc, char** argv) {
    // argc and argv are replaced by the values arguments holds, and all parsing below reads only
    // those.
    platform::Utf8Arguments arguments(argc, argv);
    argc = arguments.count();
    argv = arguments.values();
    Host host;
    std::u16string pluginPath = defaultPluginPath();
    std::vector<std::string> clicks;
    std::vector<std::string> models;
    std::vector<ObjectCommand> objectCommands;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (kOptionsWithValue.count(option) && i + 1 == argc) return kUsage.refuse(option + " needs a value");
        if (option == "--plugin") {
            pluginPath = platform::utf8ToUtf16(argv[++i]);
        } else if (option == "--lang") {
            host.language = platform::utf8ToUtf16(argv[++i]);
        } else if (option == "--omit") {
            host.omit(argv[++i]);
        } else if (option == "--out") {
            host.saveDialog.answer = platform::utf8ToUtf16(argv[++i]);
        } else if (option == "--answer") {
            const std::string answer = argv[++i];
            // Anything but yes or no ends the run before any answer is queued.
            if (answer != "yes" && answer != "no") return kUsage.refuse("--answer takes yes or no");
            host.queueAnswer(answer == "yes" ? platform::kAnswerYes : platform::kAnswerNo);
        } else if (option == "--cancel-at-update") {
            // atoi gives 0 for text that is not a number.
            host.cancelAtUpdate(std::atoi(argv[++i]));
        } else if (option == "--hide" || option == "--only" || option == "--select" || option == "--deactivate") {
            objectCommands.push_back({option, argv[++i]});
        } else if (option == "--click") {
            clicks.emplace_back(argv[++i]);
        } else if (platform::isOption(option)) {
            return kUsage.answer(option);
        } else {
            models.push_back(option);
        }
    }
    // The output folder is settled before the plugin loads, so a --out that cannot be created
    // exits with 1 before anything is printed.
    if (host.saveDialog.answer) {
        std::string problem;
        if (!makeOutputFolder(*host.saveDialog.answer, problem)) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 1;
        }
    }

    if (!host.loadPlugin(pluginPath)) {
        std::fprintf(stderr, "cannot load the plugin %s: %s\n", utf8(pluginPath).c_str(), host.loadError().c_str());
        return 1;
    }
    const PluginDescription& plugin = host.plugin();
    std::printf("plugin: %s\n", utf8(pluginPath).c_str());
    std::printf("interface version: %d.%d\n", plugin.apiVersion[0], plugin.apiVersion[1]);
    std::printf("name: %s\nproducer: %s\nweb address: %s\ne-mail: %s\nsecond name: %s\n", utf8(plugin.name).c_str(),
                utf8(plugin.producer).c_str(), utf8(plugin.webAddress).c_str(), utf8(plugin.email).c_str(),
                utf8(plugin.name2).c_str());
    std::printf("data folder: %s\n", utf8(plugin.dataFolder).c_str());
    std::printf("local application data: %s\n", utf8(platform::localAppDataFolder()).c_str());
    std::printf("common application data: %s\n", utf8(platform::commonAppDataFolder()).c_str());
    std::printf("language: %s, texts from %s\n", utf8(host.language).c_str(),
                host.textFileLoaded.empty() ? "nowhere" : utf8(host.textFileLoaded).c_str());
    std::printf("registered events:");
    for (const std::string& event : host.registrations()) std::printf(" %s", event.c_str());
    std::printf("\n");
    // Boxes shown while the plugin loaded are printed first; an error among them starts the status
    // at 1.
    int status = printMessageBoxes(host.messageBoxes, 0) ? 1 : 0;

    for (const std::string& argument : models) {
        // Marks the boxes that already exist, so only those this model raises are printed after
        // it.
        const size_t shown = host.messageBoxes.size();
        const std::u16string path = fullModelPath(argument);
        std::string error;
        // The printed count is this model's alone: with 40 objects before and 65 after, it prints
        // 25.
        const size_t before = host.scene.objects().size();
        if (host.loadModel(path, error)) {
            // models().back() is the model just loaded, since a successful load adds it last.
            std::printf("model: %s (%s, %zu objects)\n", utf8(path).c_str(), host.scene.models().back().schema.c_str(),
                        host.scene.objects().size() - before);
        } else {
            std::fprintf(stderr, "cannot load the model %s: %s\n", utf8(path).c_str(), error.c_str());
            status = 1;
        }
        if (printMessageBoxes(host.messageBoxes, shown)) status = 1;
    }
    for (const ObjectCommand& command : objectCommands) {
        std::string error;
        // An unreadable selector ends the run at once with the selector's error, before any click.
        const std::optional<std::vector<HostId>> matches = selectObjects(host.scene, command.selector, error);
        if (!matches) return kUsage.refuse(error);
        // --only first hides every object and then shows the matches, so an empty match leaves
        // nothing visible.
        if (command.action == "--only")
            for (const SceneObject& object : host.scene.objects()) host.scene.find(object.id)->visible = 0;
        for (HostId id : *matches) {
            SceneObject& object = *host.scene.find(id);
            if (command.action == "--hide") object.visible = 0;
            if (command.action == "--only") object.visible = 1;
            if (command.action == "--select") object.selected = true;
            if (command.action == "--deactivate") object.active = false;
        }
        // c_str() + 2 drops the leading "--", so --hide prints as hide.
        std::printf("%s %s: %zu objects\n", command.action.c_str() + 2, command.selector.c_str(), matches->size());
    }
    printRibbon(host.ribbon);

    // Worked out once, after the folder was created, and shared by every click.
    const fs::path watched = outputFolder(host.saveDialog.answer);
    for (const std::string& name : clicks) {
        const RibbonControl* control = findControl(host, name);
        // A control without a callback cannot be clicked; the status becomes 1 and the next click
        // is tried.
        if (!control || !control->callback) {
            std::fprintf(stderr, "no control to click: %s\n", name.c_str());
            status = 1;
            continue;
        }
        if (!control->enabled) {
            std::fprintf(stderr, "the control is disabled: %s\n", name.c_str());
            status = 1;
            continue;
        }
        // The box count, progress count, file times and visibility are taken before the click, so
        // that everything printed after it is what this click did.
        const size_t shown = host.messageBoxes.size();
        const size_t progressShown = host.progress.size();
        const FileTimes before = filesUnder(watched);
        const std::vector<std::int32_t> shownBefore = visibility(host.scene);
        host.click(control->id);
        std::printf(
            "clicked [%d] \"%s\"%s\n", control->id, utf8(control->text).c_str(),
            control->kind == RibbonControl::Kind::CheckBox ? (control->down ? " (checked)" : " (unchecked)") : "");
        printProgressTitles(host.progress, progressShown);
        // The visible counts are printed only when the click changed some object's visibility.
        if (visibility(host.scene) != shownBefore) printShown(host.scene);
        if (printMessageBoxes(host.messageBoxes, shown)) status = 1;
        // A file is reported when it is new or its write time changed; files the click deleted are
        // not reported.
        for (const auto& [file, written] : filesUnder(watched)) {
            const auto earlier = before.find(file);
            if (earlier == before.end() || earlier->second != written)
                std::printf("wrote: %s\n", utf8(file.u16string()).c_str());
        }
    }
    // The plugin is unloaded before main returns the status.
    host.unloadPlugin();
    return status;
}
