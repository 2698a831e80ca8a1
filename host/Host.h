#pragma once
// The stand-in for the Tarvelo viewer: it loads the plugin library, calls its entry points in the viewer's
// order, offers every host function (see HostFunctionTable.cpp) and records what the plugin did with them,
// so that a test or the command line can drive the plugin and read the outcome.
// One host is active at a time; the host functions work on it.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/LanguageFile.h"
#include "host/ModelView.h"
#include "host/Ribbon.h"
#include "host/Scene.h"
#include "platform/Module.h"
#include "plugin/HostFunctions.h"

struct MessageBoxRecord {
    // Host: through the host function message_box; Desktop: the desktop's box (the IFC library's questions).
    enum class Source { Host, Desktop };
    Source source = Source::Host;
    std::u16string caption;
    std::u16string text;
    std::int32_t style = 0;
    std::int32_t answer = 0;
};

struct ProgressRecord {
    enum class Kind { Show, Hide, Update };
    Kind kind = Kind::Update;
    std::uint8_t mode = 0;        // show and hide
    std::u16string title;         // show and hide; the overall label of an update
    std::int32_t overall = 0;     // update
    std::int32_t current = 0;     // update
    std::u16string currentLabel;  // update
    bool answer = true;           // update: false once the user cancelled
};

// The save dialog as the plugin set it up, and the user's scripted answer.
struct SaveDialog {
    // The path the user picks (a file, or a folder when the plugin asks for one); none cancels the dialog.
    std::optional<std::u16string> answer;
    int shown = 0;
    bool chooseFolder = false;
    std::u16string filterCaption;
    std::u16string folder;
    std::u16string fileName;
    std::u16string defaultExtension;
};

// What the plugin reported about itself.
struct PluginDescription {
    std::int32_t apiVersion[2] = {0, 0};
    std::u16string name;
    std::u16string producer;
    std::u16string webAddress;
    std::u16string email;
    std::u16string name2;
    std::u16string dataFolder;
};

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host the host functions work on; null when none exists.
    static Host* active();
    // Address of the host function of that name as the active host offers it; null when omitted or unknown.
    static void* lookUp(const char* name);
    // The names of every host function, in table order.
    static std::vector<std::string> functionNames();

    // --- set-up, before the plugin is loaded: the plugin looks its host functions up when it is attached
    void omit(const std::string& functionName);
    void omitAll();
    // The host function throws a std::runtime_error when called, as a broken host would.
    void failOn(const std::string& functionName);

    // --- the plugin
    // Loads the library and calls get_api_verion, get_plugin_info and on_plugin_load, as the viewer does.
    bool loadPlugin(const std::u16string& path);
    // Calls on_plugin_unload and unloads the library; the plugin's controls and registrations go with it.
    void unloadPlugin();
    bool pluginLoaded() const { return library_.isOpen(); }
    const std::string& loadError() const { return loadError_; }
    // The address of one of the plugin's entry points; null when it lacks it.
    void* pluginExport(const char* name) const { return library_.symbol(name); }
    const PluginDescription& plugin() const { return plugin_; }

    // --- models
    // Opens the model (a file, or an archive member as "archive|member") and tells the plugin, as the viewer
    // does; false with the reason in error when it cannot be read.
    bool loadModel(const std::u16string& path, std::string& error);

    // --- events and clicks
    // The registration functions the plugin called, in order.
    const std::vector<std::string>& registrations() const { return registrationOrder_; }
    // Delivers the event to the plugin's handler; false when it registered none. The plugin-message
    // handler's answer goes to messageAnswer.
    bool fire(const std::string& event, std::uint64_t first = 0, std::uint64_t second = 0,
              std::int32_t* messageAnswer = nullptr);
    // Clicks the control as the user would; false when it has no callback.
    bool click(std::int32_t controlId);

    // --- answers the host gives
    void queueAnswer(std::int32_t answer);
    // At the n-th progress update of the host's life (counting from 1) the user presses cancel; the dialog
    // then answers cancel until it is opened again.
    void cancelAtUpdate(int n) { cancelAtUpdate_ = n; }

    // --- state and records; the host functions read and write these
    HostHandle handle = 0;
    WindowHandle mainWindow = nullptr;
    std::u16string language = u"en";
    LanguageTexts texts;
    std::vector<std::u16string> textFilesAsked;  // every load_texts path, in order
    std::u16string textFileLoaded;               // the last one that loaded
    std::set<std::string> missingTexts;          // keys asked for that the texts lack
    Ribbon ribbon;
    std::int32_t clickedButton = 0;
    std::int32_t drawObjectId = 0;
    std::vector<MessageBoxRecord> messageBoxes;
    std::vector<ProgressRecord> progress;
    CameraRecord camera{};
    Scene scene;
    ModelView view;
    SaveDialog saveDialog;
    std::u16string saveDialogName;
    std::vector<std::string> calls;  // every host function called, in order
    int wrongHandleCalls = 0;        // calls that did not pass this host's handle

    // Called by the host functions.
    void noteCall(const char* functionName, HostHandle handleGiven);
    std::int32_t answerBox(MessageBoxRecord::Source source, std::u16string caption, std::u16string text,
                           std::int32_t style);
    bool answerProgressUpdate();
    void registerEvent(const char* event, EventCallback callback);
    void registerMessageEvent(MessageCallback callback);
    // A progress dialog opens with its cancel button not pressed.
    void progressDialogOpened() { cancelled_ = false; }

private:
    static inline Host* active_ = nullptr;
    std::set<std::string> omitted_;
    std::set<std::string> failing_;
    platform::SharedLibrary library_;
    std::string loadError_;
    PluginDescription plugin_;
    std::vector<std::string> registrationOrder_;
    std::map<std::string, EventCallback> eventHandlers_;
    MessageCallback messageHandler_ = nullptr;
    std::deque<std::int32_t> answers_;
    int updates_ = 0;
    int cancelAtUpdate_ = 0;
    bool cancelled_ = false;
};
