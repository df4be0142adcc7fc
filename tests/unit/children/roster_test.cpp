// The list of children: adding, switching, renaming, new pictures and
// removing keep its rules, and a refused change leaves it as it was.

#include "children/roster.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "children/pictures.hpp"

namespace {

using children::Roster;

// Child 1 without a name plays and has picture 0, Ana is child 2 with picture 2, and child 3 has
// no name and picture 5. The tests below rely on these ids and pictures.
Roster threeChildren() {
    Roster r = Roster::single();
    EXPECT_TRUE(r.add("Ana", 2).ok());
    EXPECT_TRUE(r.add("", 5).ok());
    return r;
}

TEST(Roster, ChangesThatKeepTheRules) {
    Roster r = threeChildren();
    ASSERT_EQ(r.children.size(), 3u);
    EXPECT_EQ(r.children[1], (children::Child{2, "Ana", 2}));
    EXPECT_EQ(r.children[2], (children::Child{3, "", 5}));
    EXPECT_EQ(r.current, 1) << "adding a child does not switch to them";

    EXPECT_EQ(r.use(3).child, 3);
    EXPECT_EQ(r.current, 3);
    // A new name goes through the same trimming as a first one.
    EXPECT_TRUE(r.rename(3, " Bo ").ok());
    EXPECT_EQ(r.find(3)->name, "Bo");
    EXPECT_TRUE(r.rename(3, "").ok()) << "the name can be taken away again";
    EXPECT_EQ(r.find(3)->name, "");
    // The check for a taken picture must skip the child who asks, or this would be refused.
    EXPECT_TRUE(r.changePicture(3, 5).ok()) << "keeping one's own picture";
    EXPECT_TRUE(r.changePicture(3, children::kPictureCount - 1).ok());

    // Removing the playing child: the first child plays. Ids are not given twice.
    EXPECT_TRUE(r.remove(3).ok());
    EXPECT_EQ(r.current, 1);
    // Id 3 is free again but is not reused, so nothing kept under it can pass to a new child.
    EXPECT_EQ(r.add("Cleo", 7).child, 4);
    // Removing the first child: the next one on the list is first, and plays.
    EXPECT_TRUE(r.remove(1).ok());
    // Both values pointed at child 1, so both have to move or the roster would name a child who is
    // gone.
    EXPECT_EQ(r.first, 2);
    EXPECT_EQ(r.current, 2);
    EXPECT_EQ(r.problem(), std::nullopt);
}

TEST(Roster, RefusedChangesLeaveItAsItWas) {
    using Change = std::function<children::Outcome(Roster&)>;
    // For cases that need no setup; a default Outcome counts as success, which the check after
    // prepare relies on.
    const Change nothing = [](Roster&) { return children::Outcome{}; };
    // prepare brings the roster to the state the case needs and must succeed; change is the step
    // to be refused with exactly this error.
    struct Case {
        std::string label;
        Change prepare, change;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a ninth child",
         [](Roster& r) {
             // Pictures 6 to 10 add five children to the three, which makes 8. Picture 12 is still
             // free, so only the number of children can refuse the ninth.
             for (int p = 6; p < 11; ++p) r.add("", p);
             return children::Outcome{};
         },
         [](Roster& r) { return r.add("Nine", 12); }, "there are 8 children already; remove one first"},
        {"a picture taken", nothing, [](Roster& r) { return r.add("Dan", 2); }, "picture 2 is child 2's already"},
        {"a picture past the list", nothing, [](Roster& r) { return r.add("Dan", children::kPictureCount); },
         "picture 14 does not exist (0 to 13)"},
        {"a negative picture", nothing, [](Roster& r) { return r.changePicture(1, -1); },
         "picture -1 does not exist (0 to 13)"},
        {"another's picture", nothing, [](Roster& r) { return r.changePicture(1, 5); },
         "picture 5 is child 3's already"},
        {"a bad name", nothing, [](Roster& r) { return r.add("  ", 9); }, "the name is only spaces"},
        {"a bad new name", nothing, [](Roster& r) { return r.rename(2, "a\tb"); },
         "the name holds a control character (U+0009, character 2)"},
        {"switching to nobody", nothing, [](Roster& r) { return r.use(4); }, "there is no child 4"},
        {"removing nobody", nothing, [](Roster& r) { return r.remove(0); }, "there is no child 0"},
        {"renaming nobody", nothing, [](Roster& r) { return r.rename(9, "X"); }, "there is no child 9"},
        {"removing the last child",
         [](Roster& r) {
             // Leaves child 1 alone on the list.
             r.remove(2);
             return r.remove(3);
         },
         [](Roster& r) { return r.remove(1); }, "child 1 is the only child and stays"},
    };
    for (const auto& c : cases) {
        Roster r = threeChildren();
        ASSERT_TRUE(c.prepare(r).ok()) << c.label;
        // Copied after prepare, so the comparison below covers the refused change alone.
        const Roster before = r;
        const children::Outcome o = c.change(r);
        EXPECT_FALSE(o.ok()) << c.label;
        EXPECT_EQ(o.error, c.error) << c.label;
        EXPECT_EQ(r, before) << c.label;
    }
}

TEST(Roster, EveryPictureIsAnAnimalOfOurArt) {
    // A set drops repeated names, so a smaller size shows that two pictures share one.
    std::set<std::string_view> names(children::kPictures.begin(), children::kPictures.end());
    EXPECT_EQ(names.size(), children::kPictures.size()) << "two numbers name one animal";
    EXPECT_GE(children::kPictureCount, 12);
    EXPECT_GT(children::kPictureCount, children::kMaxChildren) << "a full list still leaves pictures to change to";
    // Each name doubles as a file name: it must have an .svg in the art folder, or a child could
    // choose a picture that cannot be shown.
    for (std::string_view name : children::kPictures)
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(SUMSIEGE_ASSET_DIR) / "art" /
                                                     (std::string(name) + ".svg")))
            << name;
}

}  // namespace
