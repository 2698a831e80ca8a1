// The stand-in host's language files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/LanguageFile.h"
#include "platform/Environment.h"
#include "platform/Text.h"

namespace {

TEST(LanguageFile, Lines) {
    // The UTF-8 byte order mark is skipped, so the first line still counts as a comment. Lines
    // starting with # and blank lines are ignored. The key ends at the first equals sign, so
    // equals=a=b keeps a=b. \n and a doubled backslash are decoded, but \t stays as written. UTF-8
    // becomes UTF-16. A line with an empty key or no equals sign is dropped, a repeated key keeps
    // its last text, and the last line needs no line feed.
    const LanguageTexts texts = parseLanguageTexts(
        "\xEF\xBB\xBF# a comment\r\n"
        "plain=Save visible objects\r\n"
        "\n"
        "empty=\n"
        "equals=a=b\n"
        "escaped=one\\ntwo \\\\ three \\t\n"
        "umlaut=Gr\xC3\xBC\xC3\x9F"
        "e\n"
        "=no key\n"
        "no equals sign\n"
        "plain=replaced\n"
        "last=without line feed");
    const LanguageTexts expected = {
        {"plain", u"replaced"}, {"empty", u""},
        {"equals", u"a=b"},     {"escaped", u"one\ntwo \\ three \\t"},
        {"umlaut", u"Grüße"},   {"last", u"without line feed"},
    };
    EXPECT_EQ(texts, expected);
}

TEST(LanguageFile, EveryKeyOfThePluginHasAnEnglishText) {
    // CLEAVIX_SOURCE_DIR must name the source tree. The English file there must give a non-empty
    // text for each key the plugin asks for, so a key without a text fails here by name.
    const auto source = platform::getEnvironment("CLEAVIX_SOURCE_DIR");
    ASSERT_TRUE(source);
    // readLanguageFile takes a UTF-16 path, so the UTF-8 environment value is converted first.
    const auto texts = readLanguageFile(platform::utf8ToUtf16(*source + "/data/lang.en"));
    ASSERT_TRUE(texts);
    for (const char* key : {"group.Cleavix",
                            "btn_export",
                            "btn_export.hint",
                            "save_active_file_button_name",
                            "save_active_file_button_description",
                            "save_visible_file_button_name",
                            "save_visible_file_button_description",
                            "export_selected_file_button_name",
                            "export_selected_file_button.hint",
                            "btn_tools",
                            "btn_tools.hint",
                            "btn_show_facades",
                            "btn_show_facades.hint",
                            "btn_separete_storeys",
                            "btn_separete_storeys.hint",
                            "btn_update_project_name",
                            "btn_update_project_name.hint",
                            "open_recent_created_file_button_name",
                            "open_recent_created_file_button_description",
                            "no_file_selected_caption",
                            "no_file_selected_message",
                            "fail_to_open_last_created_file_message",
                            "filter_caption",
                            "generated",
                            "files_already_exists_caption",
                            "files_already_exists_message",
                            "progress_dialog_name",
                            "reading_file",
                            "deleting_entities_from",
                            "exporting_file_as",
                            "please_wait",
                            "error_caption",
                            "continue_question",
                            "could_not_open_file",
                            "could_not_open_file_extension",
                            "could_not_open_file_write"}) {
        const auto text = texts->find(key);
        EXPECT_TRUE(text != texts->end() && !text->second.empty()) << key;
    }
}

TEST(LanguageFile, UnreadableFiles) {
    // Both a path that does not exist and a folder give an empty optional.
    EXPECT_FALSE(readLanguageFile(u"/no/such/folder/lang.en"));
    EXPECT_FALSE(readLanguageFile(u"."));
}

}  // namespace
