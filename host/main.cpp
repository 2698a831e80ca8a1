// cleavix-host: runs the plugin the way the Tarvelo viewer does and prints what it did.
//   cleavix-host [--plugin PATH] [--lang CODE] [--omit FUNCTION]... [--answer yes|no]... [--click BUTTON]...
// BUTTON is a control's id or its caption.
#include <cstdio>
#include <string>
#include <vector>

#include "host/Host.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/Module.h"
#include "platform/Text.h"

namespace {

std::string utf8(const std::u16string& text) { return platform::utf16ToUtf8(text); }

int usage(const char* problem) {
    std::fprintf(stderr,
                 "%s\nusage: cleavix-host [--plugin PATH] [--lang CODE] [--omit FUNCTION]... [--answer yes|no]... "
                 "[--click BUTTON]...\n",
                 problem);
    return 2;
}

std::u16string defaultPluginPath() {
    std::u16string path = platform::executablePath();
    path.resize(path.rfind(platform::kPathSeparator) + 1);
    return path + u"plugins" + platform::kPathSeparator + platform::utf8ToUtf16(CLEAVIX_PLUGIN_FILE);
}

const char* kindName(RibbonControl::Kind kind) {
    switch (kind) {
        case RibbonControl::Kind::Group: return "group";
        case RibbonControl::Kind::DropDown: return "drop-down";
        case RibbonControl::Kind::Button: return "button";
        case RibbonControl::Kind::CheckBox: return "check box";
    }
    return "control";
}

std::string fileName(const std::u16string& path) { return utf8(path.substr(path.rfind(platform::kPathSeparator) + 1)); }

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

void printMessageBoxes(const std::vector<MessageBoxRecord>& boxes, size_t from) {
    for (size_t i = from; i < boxes.size(); ++i) {
        const MessageBoxRecord& box = boxes[i];
        std::printf("message box%s \"%s\": %s (answer %d)\n",
                    box.source == MessageBoxRecord::Source::Desktop ? " (desktop)" : "", utf8(box.caption).c_str(),
                    utf8(box.text).c_str(), box.answer);
    }
}

const RibbonControl* findControl(const Ribbon& ribbon, const std::string& name) {
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos)
        return ribbon.find(static_cast<std::int32_t>(std::stol(name)));
    return ribbon.findByText(platform::utf8ToUtf16(name));
}

}  // namespace

int main(int argc, char** argv) {
    Host host;
    std::u16string pluginPath = defaultPluginPath();
    std::vector<std::string> clicks;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--plugin" && hasValue) {
            pluginPath = platform::utf8ToUtf16(argv[++i]);
        } else if (option == "--lang" && hasValue) {
            host.language = platform::utf8ToUtf16(argv[++i]);
        } else if (option == "--omit" && hasValue) {
            host.omit(argv[++i]);
        } else if (option == "--answer" && hasValue) {
            const std::string answer = argv[++i];
            if (answer != "yes" && answer != "no") return usage("--answer takes yes or no");
            host.queueAnswer(answer == "yes" ? platform::kAnswerYes : platform::kAnswerNo);
        } else if (option == "--click" && hasValue) {
            clicks.emplace_back(argv[++i]);
        } else if (option.rfind("--", 0) == 0) {
            return usage(("unknown option or missing value: " + option).c_str());
        } else {
            return usage("this host does not load models yet");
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
    printRibbon(host.ribbon);
    printMessageBoxes(host.messageBoxes, 0);

    int status = 0;
    for (const std::string& name : clicks) {
        const size_t shown = host.messageBoxes.size();
        const RibbonControl* control = findControl(host.ribbon, name);
        if (!control || !host.click(control->id)) {
            std::fprintf(stderr, "no control to click: %s\n", name.c_str());
            status = 1;
            continue;
        }
        std::printf("clicked [%d] \"%s\"\n", control->id, utf8(control->text).c_str());
        printMessageBoxes(host.messageBoxes, shown);
    }
    host.unloadPlugin();
    return status;
}
