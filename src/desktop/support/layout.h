#pragma once

#include <initializer_list>
#include <span>

class QWidget;

// The fixed layouts of the windows, built from tables of control
// descriptors. Positions and sizes are in twips, relative to the client area
// or to the frame (group box) named; frames come before their contents.
enum class ControlKind { Button, Frame, Label, WrappedLabel, ValueBox, Field, Check, Option, Line };

struct ControlSpec {
    const char* name;
    ControlKind kind;
    const char* text;  // caption, or a field's initial text
    const char* frame; // nullptr: the client area
    // A line runs from (left, top) to (width, height), one pixel thick.
    int left, top, width, height;
};

// Creates, names and places the controls on `client`. Labels take no focus;
// value boxes are labels on cyan.
void buildControls(QWidget* client, std::span<const ControlSpec> controls);

// Chains the named controls in this focus order.
void setFocusOrder(QWidget* window, std::initializer_list<const char*> names);
