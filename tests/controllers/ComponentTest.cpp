/*
 * Puts a minimal DataTransceiver through initialize() and through setData() and getData(); Part
 * logs the name of each overridden step, and that log is compared with the expected sequence.
 */
#include "controllers/DataTransceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Record {
    std::vector<std::string> items;
};
struct Flags {
    bool selected = false;
};

// Records the order of the set-up steps; initComponents is not overridden.
class Part : public DataTransceiver<Record, Flags> {
public:
    std::vector<std::string> steps;
    void initControllers() override { steps.push_back("controllers"); }
    void createComponents() override { steps.push_back("components"); }
    void connectComponents() override { steps.push_back("connect"); }
    void add(const std::string& item) { data.items.push_back(item); }
};

TEST(Component, InitializeRunsTheStepsInOrderAndMarksThePartReady) {
    Part part;
    EXPECT_FALSE(part.isInitialized());
    part.initialize();
    EXPECT_TRUE(part.isInitialized());
    EXPECT_EQ(part.steps, (std::vector<std::string>{"controllers", "components", "connect"}));
}

TEST(Component, ATransceiverHasOneDataRecordAndHandsOutCopies) {
    Part part;
    part.setData(Record{{"a"}});
    // The copy is taken while the record holds only "a". add() then writes straight to the
    // inherited data, so the record grows to a, b while the copy stays at a.
    Record copy = part.getData();
    part.add("b");
    EXPECT_EQ(copy.items, (std::vector<std::string>{"a"}));
    EXPECT_EQ(part.getData().items, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
