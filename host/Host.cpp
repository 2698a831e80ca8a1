/*
 * Drives a plugin library as the viewer would and keeps a record of what it did. The most recently
 * constructed host becomes the active one, and desktop message boxes are routed to its answerBox.
 * loadPlugin needs three entry points and calls them in order, while unloadPlugin drops every
 * callback into the library before closing it. Host functions report through noteCall, answerBox
 * and answerProgressUpdate, which draw on the queued answers and the cancel point.
 */
#include "host/Host.h"

#include <stdexcept>

#ifdef _WIN32
#include "host/HostExports.h"
#endif

#include "host/ModelReader.h"
#include "platform/MessageBox.h"
#include "plugin/EntryPoints.h"

namespace {

// A null field the plugin left unset becomes an empty string.
std::u16string copyText(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

template <class Function>
Function entryPoint(const platform::SharedLibrary& library, const char* name) {
    // A missing symbol stays null; callers check for it.
    return reinterpret_cast<Function>(library.symbol(name));
}

// On Windows the plugin looks the host functions up in the program's export table, which must therefore
// leave out what this host omits; elsewhere the table lookup asks the active host.
void offerFunctions([[maybe_unused]] const std::set<std::string>& omitted) {
#ifdef _WIN32
    offerHostFunctions(omitted);
#endif
}

// Each host gets its own handle, so that a handle kept from an earlier host shows up as wrong.
HostHandle nextHandle() {
    // The counter is shared by every host in the process: the first host gets the base plus 1, the
    // next the base plus 2.
    static HostHandle serial = 0;
    return 0x7A8E10000000ull + ++serial;
}

}  // namespace

Host::Host() : handle(nextHandle()) {
    // A later host replaces an earlier one as active; the destructor clears the pointer only while
    // it still points here.
    active_ = this;
    offerFunctions(omitted_);
    // The handler captures this, so the destructor removes it before the host goes away.
    platform::setMessageBoxHandler([this](std::u16string_view text, std::u16string_view caption, int style) {
        return answerBox(MessageBoxRecord::Source::Desktop, std::u16string(caption), std::u16string(text), style);
    });
}

Host::~Host() {
    // Unloading first lets on_plugin_unload run while this host is still active and its box
    // handler is still set.
    unloadPlugin();
    platform::setMessageBoxHandler(nullptr);
    if (active_ == this) active_ = nullptr;
}

Host* Host::active() { return active_; }

void Host::omit(const std::string& functionName) {
    omitted_.insert(functionName);
    offerFunctions(omitted_);
}

void Host::omitAll() {
    for (const std::string& name : functionNames()) omitted_.insert(name);
    offerFunctions(omitted_);
}

void Host::failOn(const std::string& functionName) { failing_.insert(functionName); }

bool Host::loadPlugin(const std::u16string& path) {
    // Only one library is held at a time: any earlier plugin is unloaded first.
    unloadPlugin();
    if (!library_.open(path)) {
        loadError_ = library_.error();
        return false;
    }
    const auto apiVersion = entryPoint<EntryPoints::get_api_verion>(library_, "get_api_verion");
    const auto pluginInfo = entryPoint<EntryPoints::get_plugin_info>(library_, "get_plugin_info");
    const auto pluginLoad = entryPoint<EntryPoints::on_plugin_load>(library_, "on_plugin_load");
    // All three entry points are required; on failure the library is closed, so pluginLoaded()
    // answers false.
    if (!apiVersion || !pluginInfo || !pluginLoad) {
        loadError_ = "the library is not a Tarvelo plugin: an entry point is missing";
        library_.close();
        return false;
    }
    loadError_.clear();
    // Reset, so that no field of an earlier plugin lingers.
    plugin_ = PluginDescription();
    // The handle goes as a pointer to get_api_verion but as an integer to on_plugin_load.
    apiVersion(reinterpret_cast<void*>(static_cast<std::uintptr_t>(handle)), plugin_.apiVersion);
    // Value-initialised, so pointers the plugin leaves unset are null and copyText turns them into
    // empty strings.
    PluginInfo info{};
    pluginInfo(&info);
    plugin_.name = copyText(info.name);
    plugin_.producer = copyText(info.producer);
    plugin_.webAddress = copyText(info.webAddress);
    plugin_.email = copyText(info.email);
    plugin_.name2 = copyText(info.name2);
    plugin_.dataFolder = copyText(info.dataFolder);
    const std::uint8_t flag = 1;
    pluginLoad(handle, flag, mainWindow);
    return true;
}

void Host::unloadPlugin() {
    if (!library_.isOpen()) return;
    // on_plugin_unload is optional.
    if (const auto unload = entryPoint<EntryPoints::on_plugin_unload>(library_, "on_plugin_unload")) unload(0, 0);
    // The callbacks point into the library: they go before it does.
    ribbon.clear();
    eventHandlers_.clear();
    messageHandler_ = nullptr;
    registrationOrder_.clear();
    library_.close();
}

bool Host::loadModel(const std::u16string& path, std::string& error) {
    std::optional<ModelContent> content = readModelFile(path, error);
    if (!content) return false;
    const HostId model = scene.addModel(path, content->schema, content->products);
    view.addModel(scene, model, content->extents, camera);
    // Fired only after the scene and view hold the model, so the plugin's handler can find it.
    fire("on_model_load");
    return true;
}

bool Host::fire(const std::string& event, std::uint64_t first, std::uint64_t second, std::int32_t* messageAnswer) {
    // The plugin message has its own single handler and its answer is passed back; other events
    // come from the map and return nothing.
    if (event == "on_plugin_message") {
        if (!messageHandler_) return false;
        const std::int32_t answer = messageHandler_(first, second);
        if (messageAnswer) *messageAnswer = answer;
        return true;
    }
    const auto handler = eventHandlers_.find(event);
    if (handler == eventHandlers_.end()) return false;
    handler->second(first, second);
    return true;
}

bool Host::click(std::int32_t controlId) {
    const RibbonControl* control = ribbon.find(controlId);
    if (!control || !control->callback) return false;
    // Host functions can read the clicked id only while the callback runs; it is 0 otherwise.
    clickedButton = controlId;
    control->callback();
    clickedButton = 0;
    return true;
}

void Host::queueAnswer(std::int32_t answer) { answers_.push_back(answer); }

void Host::noteCall(const char* functionName, HostHandle handleGiven) {
    // The call is recorded and the handle checked before any scripted failure is thrown, so
    // failing calls still show up.
    calls.emplace_back(functionName);
    if (handleGiven != handle) ++wrongHandleCalls;
    if (failing_.count(functionName)) throw std::runtime_error(std::string("stand-in host failure in ") + functionName);
}

std::int32_t Host::answerBox(MessageBoxRecord::Source source, std::u16string caption, std::u16string text,
                             std::int32_t style) {
    std::int32_t answer;
    // Queued answers are used first in, first out, by host and desktop boxes alike.
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    } else {
        // Unscripted, the user takes the cautious way out: OK where that is all there is, otherwise No.
        answer = (style & platform::kMessageBoxButtonMask) == platform::kMessageBoxOk ? platform::kAnswerOk
                                                                                      : platform::kAnswerNo;
    }
    messageBoxes.push_back({source, std::move(caption), std::move(text), style, answer});
    return answer;
}

bool Host::answerProgressUpdate() {
    // Updates are counted over the host's whole life. With cancelAtUpdate(3), updates 1 and 2
    // answer true, and the third and later answer false until progressDialogOpened clears the
    // flag. A cancel point of 0 never matches, since the count starts at 1.
    ++updates_;
    if (updates_ == cancelAtUpdate_) cancelled_ = true;
    return !cancelled_;
}

void Host::registerEvent(const char* event, EventCallback callback) {
    // Every registration is listed, even a repeat; a repeated event keeps only its latest handler.
    registrationOrder_.emplace_back(event);
    eventHandlers_[event] = callback;
}

void Host::registerMessageEvent(MessageCallback callback) {
    registrationOrder_.emplace_back("on_plugin_message");
    messageHandler_ = callback;
}
