#include "host/HostExports.h"

#include <windows.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "host/Host.h"
#include "platform/MessageBox.h"
#include "plugin/HostApi.h"

// Parameter lists of the host function list, given names so that an exported function can pass them on.
#define CLEAVIX_PICK(_1, _2, _3, _4, _5, chosen, ...) chosen
#define CLEAVIX_NAMED_1(t1) t1 a1
#define CLEAVIX_NAMED_2(t1, t2) t1 a1, t2 a2
#define CLEAVIX_NAMED_3(t1, t2, t3) t1 a1, t2 a2, t3 a3
#define CLEAVIX_NAMED_4(t1, t2, t3, t4) t1 a1, t2 a2, t3 a3, t4 a4
#define CLEAVIX_NAMED_5(t1, t2, t3, t4, t5) t1 a1, t2 a2, t3 a3, t4 a4, t5 a5
#define CLEAVIX_NAMES_1(t1) a1
#define CLEAVIX_NAMES_2(t1, t2) a1, a2
#define CLEAVIX_NAMES_3(t1, t2, t3) a1, a2, a3
#define CLEAVIX_NAMES_4(t1, t2, t3, t4) a1, a2, a3, a4
#define CLEAVIX_NAMES_5(t1, t2, t3, t4, t5) a1, a2, a3, a4, a5
#define CLEAVIX_PARAMETERS(...)                                                                                        \
    CLEAVIX_PICK(__VA_ARGS__, CLEAVIX_NAMED_5, CLEAVIX_NAMED_4, CLEAVIX_NAMED_3, CLEAVIX_NAMED_2, CLEAVIX_NAMED_1)     \
    (__VA_ARGS__)
#define CLEAVIX_ARGUMENTS(...)                                                                                         \
    CLEAVIX_PICK(__VA_ARGS__, CLEAVIX_NAMES_5, CLEAVIX_NAMES_4, CLEAVIX_NAMES_3, CLEAVIX_NAMES_2, CLEAVIX_NAMES_1)     \
    (__VA_ARGS__)

// Each export passes its call on to the active host's function of that name.
#define CLEAVIX_HOST_FUNCTION(name, result, parameters)                                                                \
    extern "C" __declspec(dllexport) result name(CLEAVIX_PARAMETERS parameters) {                                      \
        return callHost(reinterpret_cast<HostApi::name##_t>(Host::lookUp(#name)), CLEAVIX_ARGUMENTS parameters);       \
    }
CLEAVIX_HOST_FUNCTIONS
#undef CLEAVIX_HOST_FUNCTION

// The libraries of the process ask their questions through the host's box handler here.
extern "C" __declspec(dllexport) int cleavix_message_box(const char16_t* text, const char16_t* caption, int style) {
    return platform::messageBox(text ? text : u"", caption ? caption : u"", style);
}
static_assert(std::string_view(platform::kMessageBoxEntrySymbol) == "cleavix_message_box");

namespace {

struct ExportTable {
    DWORD count = 0;
    const DWORD* names = nullptr;
    WORD* ordinals = nullptr;
    const BYTE* base = nullptr;
};

ExportTable programExports() {
    const auto base = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
    const auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (entry.VirtualAddress == 0) return {};
    const auto directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    return {directory->NumberOfNames, reinterpret_cast<const DWORD*>(base + directory->AddressOfNames),
            reinterpret_cast<WORD*>(const_cast<BYTE*>(base) + directory->AddressOfNameOrdinals), base};
}

}  // namespace

void offerHostFunctions(const std::set<std::string>& omitted) {
    // A name whose ordinal lies beyond the table's functions is not found: the system's lookup answers null
    // for it as for a name the program never exported. The real ordinals are kept to offer the name again.
    constexpr WORD kNoFunction = 0xFFFF;
    static std::vector<WORD> offered;
    const ExportTable table = programExports();
    if (table.count == 0) return;
    if (offered.empty()) offered.assign(table.ordinals, table.ordinals + table.count);
    const std::vector<std::string> hostFunctions = Host::functionNames();
    for (DWORD i = 0; i < table.count; ++i) {
        const char* name = reinterpret_cast<const char*>(table.base + table.names[i]);
        bool isHostFunction = false;
        for (const std::string& function : hostFunctions) isHostFunction = isHostFunction || function == name;
        if (!isHostFunction) continue;
        const WORD wanted = omitted.count(name) ? kNoFunction : offered[i];
        if (table.ordinals[i] == wanted) continue;
        DWORD protection = 0;
        if (!VirtualProtect(&table.ordinals[i], sizeof(WORD), PAGE_READWRITE, &protection)) continue;
        table.ordinals[i] = wanted;
        VirtualProtect(&table.ordinals[i], sizeof(WORD), protection, &protection);
    }
}
