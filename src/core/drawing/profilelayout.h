#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/drawing/patternpieces.h"

// Where the profile view draws the solved envelope and its labels, in the
// view's device units (y down). The labels are placed so that none crosses a
// drawn line or another label and all stay inside the view: each feature's
// label stands beside its feature on one line or on two (name, figure), or,
// when the view is too small for that, joins the figure list at the top or
// the left; the arrangement that draws the envelope largest wins, with a
// bonus for every label kept beside its feature.

enum class ProfileStroke { Meridian, LoadLine, Mouth, Widest, Height, Hole };
enum class ProfileLabelKind { Figure, Widest, Mouth, Height, Hole };

struct ProfileSegment {
    Point2 a, b;
    ProfileStroke stroke;
};

struct ProfileText {
    std::string text;
    Point2 baseline; // the left end of the text's baseline
    Bounds box;      // from the ascent above the baseline to the descent below
    ProfileLabelKind kind;
};

struct ProfileLayout {
    bool fits = false;                    // every label clear of the lines and of each other
    std::vector<Point2> right, left;      // the meridian's two halves
    std::vector<ProfileSegment> segments; // every straight line drawn, the meridian's included
    Point2 loadPoint;                     // the dot where the load lines meet
    double dotRadius = 2.5;
    std::vector<ProfileText> texts; // the figure list's lines and the labels
    double scale = 0;               // device units per inch
    Point2 origin;                  // where radius 0 at the load-line point's height lands
};

// The measure of a text in the view's font, in device units.
struct ProfileFont {
    std::function<double(const std::string&)> width;
    double ascent = 0, descent = 0, lineHeight = 0;
};

// The feature labels' names and figures, "Widest diameter" and "598.96 in";
// a label with an empty figure is left out (the mouth of a design without
// one, the parachute hole of one without a hole).
struct ProfileLabelTexts {
    std::string widestName, widest;
    std::string mouthName, mouth;
    std::string heightName, height;
    std::string holeName, hole;
};

ProfileLayout LayOutProfile(const EnvelopeOutline& outline, const Bounds& view,
                            const std::vector<std::string>& figures, const ProfileLabelTexts& labels,
                            const ProfileFont& font);
