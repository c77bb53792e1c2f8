#include <gtest/gtest.h>

#include <string>

#include "core/drawing/profilelayout.h"
#include "support/testsupport.h"

// The profile's label placement in a font of fixed width. The geometry of
// the drawn result, in the window's real font, is checked by the window
// tests; here the choices between beside, two lines and the list.

namespace {

ProfileFont fixedFont() {
    ProfileFont f;
    f.width = [](const std::string& text) { return 7.0 * static_cast<double>(text.size()); };
    f.ascent = 11;
    f.descent = 3;
    f.lineHeight = 15;
    return f;
}

const std::vector<std::string> Figures = {"Volume 56,622. cubic feet", "Surface area 7,059. square feet",
                                          "Mouth angle 45.66 degrees", "Envelope weight 132.35 pounds"};

ProfileLabelTexts labelsOf(const EnvelopeOutline& o) {
    ProfileLabelTexts t;
    t.widestName = "Widest diameter";
    t.widest = LengthFigure(2 * o.widestRadius, DrawingUnit::Inches);
    t.mouthName = "Mouth";
    t.mouth = LengthFigure(2 * o.mouthRadius, DrawingUnit::Inches);
    t.heightName = "Height";
    t.height = LengthFigure(o.crownHeight - o.mouthHeight, DrawingUnit::Inches);
    t.holeName = "Parachute hole";
    t.hole = LengthFigure(2 * o.holeRadius, DrawingUnit::Inches);
    return t;
}

std::size_t count(const ProfileLayout& l, ProfileLabelKind kind) {
    std::size_t n = 0;
    for (const ProfileText& t : l.texts)
        n += t.kind == kind;
    return n;
}

} // namespace

// A large view keeps every label beside its feature on one line; the
// smallest view moves labels into the list or onto two lines rather than
// let one cross a line, and still shows every figure.
TEST(ProfileLayout, LabelsBesideWhileThereIsRoomThenInTheList) {
    const EnvelopeOutline o = BuildEnvelopeOutline(practical());
    ASSERT_TRUE(o.hasHole);
    const ProfileLabelTexts labels = labelsOf(o);

    const ProfileLayout large = LayOutProfile(o, {0, 0, 1400, 900}, Figures, labels, fixedFont());
    ASSERT_TRUE(large.fits);
    for (ProfileLabelKind kind : {ProfileLabelKind::Widest, ProfileLabelKind::Mouth, ProfileLabelKind::Height,
                                  ProfileLabelKind::Hole})
        EXPECT_EQ(count(large, kind), 1u) << static_cast<int>(kind);
    EXPECT_EQ(count(large, ProfileLabelKind::Figure), Figures.size());

    const ProfileLayout small = LayOutProfile(o, {0, 0, 240, 200}, Figures, labels, fixedFont());
    ASSERT_TRUE(small.fits);
    // Not all four beside on one line: some label joined the list (more
    // lines of the list than figures) or was set on two lines.
    std::size_t besideLines = 0;
    for (ProfileLabelKind kind : {ProfileLabelKind::Widest, ProfileLabelKind::Mouth, ProfileLabelKind::Height,
                                  ProfileLabelKind::Hole})
        besideLines += count(small, kind);
    EXPECT_TRUE(count(small, ProfileLabelKind::Figure) > Figures.size() || besideLines > 4);
    std::string all;
    for (const ProfileText& t : small.texts)
        all += t.text + "\n";
    for (const std::string* figure : {&labels.widest, &labels.mouth, &labels.height, &labels.hole})
        EXPECT_NE(all.find(*figure), std::string::npos) << *figure;
}

// A design without a mouth has no mouth label and no load lines to avoid,
// one without a parachute hole no hole label.
TEST(ProfileLayout, MissingFeaturesHaveNoLabel) {
    const EnvelopeOutline o =
        BuildEnvelopeOutline(solvedCalculation({"1000", "0", "0", "2.7", "12", "12", "0.5", "20"}));
    ASSERT_FALSE(o.mouthRadius > 0);
    ASSERT_FALSE(o.hasHole);
    ProfileLabelTexts labels = labelsOf(o);
    labels.mouth.clear();
    labels.hole.clear();
    const ProfileLayout l = LayOutProfile(o, {0, 0, 1400, 900}, Figures, labels, fixedFont());
    ASSERT_TRUE(l.fits);
    EXPECT_EQ(count(l, ProfileLabelKind::Mouth), 0u);
    EXPECT_EQ(count(l, ProfileLabelKind::Hole), 0u);
    for (const ProfileSegment& s : l.segments)
        EXPECT_NE(s.stroke, ProfileStroke::LoadLine);
}
