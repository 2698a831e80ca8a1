// The plugin's table of host functions.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"

namespace {

// InProcessHost is given the names it leaves out, so their HostApi pointers stay null. Calling
// through callHost with such a pointer gives an empty text or zero, or leaves the output
// untouched, and never reaches the host.
TEST(HostApi, MissingFunctionsStayNullAndAnswerNeutrally) {
    InProcessHost stage({"get_text", "get_all_objects", "get_object_state"});
    EXPECT_NE(HostApi::get_language, nullptr);
    EXPECT_NE(HostApi::select, nullptr);
    EXPECT_EQ(HostApi::get_text, nullptr);
    EXPECT_EQ(hostText(callHost(HostApi::get_text, stage.host.handle, "error_caption")), u"");
    EXPECT_EQ(callHost(HostApi::get_all_objects, stage.host.handle, nullptr, 0), 0);
    ObjectState state{};
    state.visible = 3;
    const HostId id = 1;
    callHost(HostApi::get_object_state, stage.host.handle, &id, &state, 1);
    EXPECT_EQ(state.visible, 3);
    EXPECT_EQ(hostText(callHost(HostApi::get_language, stage.host.handle)), u"en");
    // Only get_language was present, so it is the one call the host records.
    EXPECT_EQ(stage.host.calls, std::vector<std::string>{"get_language"});
}

TEST(HostApi, ASecondResolveChangesNothing) {
    InProcessHost stage;
    const auto getText = HostApi::get_text;
    const auto onModelLoad = HostApi::on_model_load;
    ASSERT_NE(getText, nullptr);
    stage.host.omitAll();
    // A second resolve after omitAll must keep the pointers from the first and ask the host for
    // nothing.
    resolveHostApi();
    EXPECT_EQ(HostApi::get_text, getText);
    EXPECT_EQ(HostApi::on_model_load, onModelLoad);
    EXPECT_TRUE(stage.host.calls.empty());
}

}  // namespace
