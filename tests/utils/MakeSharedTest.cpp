// Objects made in one block with their shared count, handed out without a
// copy of the pointer.
#include <gtest/gtest.h>

#include <boost/enable_shared_from_this.hpp>
#include <boost/weak_ptr.hpp>

#include <stdexcept>
#include <string>

#include "utils/MakeShared.h"

namespace {

int alive = 0;

struct Counted : boost::enable_shared_from_this<Counted> {
    explicit Counted(std::string name, bool fail = false) : name(std::move(name)) {
        if (fail) throw std::runtime_error("refused");
        ++alive;
    }
    ~Counted() { --alive; }
    std::string name;
};

}  // namespace

TEST(MakeSharedTest, OneOwnerTheObjectGoesWithTheLastAndAFailedConstructionLeavesNothing) {
    alive = 0;
    boost::weak_ptr<Counted> watched;
    {
        const boost::shared_ptr<Counted> made = vn::makeShared<Counted>("first");
        EXPECT_EQ(made.use_count(), 1);
        EXPECT_EQ(made->name, "first");
        EXPECT_EQ(alive, 1);
        // The object knows the count it lives in.
        EXPECT_EQ(made->shared_from_this(), made);
        watched = made;
        const boost::shared_ptr<Counted> copy = made;
        EXPECT_EQ(made.use_count(), 2);
    }
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(alive, 0);
    EXPECT_THROW(vn::makeShared<Counted>("second", true), std::runtime_error);
    EXPECT_EQ(alive, 0);
}
